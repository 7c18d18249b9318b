/*
 * Runs web requests on one worker thread and hands the finished replies back to the main thread.
 * Start and Cancel fill queues under mutex_ and wake the worker. Loop empties the queues, turns
 * each new job into a curl handle, drives the transfers and leaves the results in done_ for Poll
 * to take. The transfers in progress belong to the worker alone, so the lock covers just the
 * queues and the stop flag and is not held while curl works.
 */
#include "engine/net/web_curl.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// One request with everything curl points into while it runs: url, body, reply and error buffer.
// It must not move in memory once Configure has run, which is why it is held by unique_ptr
// throughout.
struct Job {
  WebRequestId id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string reply;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes before the header list, because curl uses the list without copying it. A
  // handle that was added to multi_ must have been removed from it by then.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// Called by curl for each piece of the body, after any decompression, so the limit holds for the
// unpacked size. With 1,048,000 bytes stored, a piece of 1,000 would pass 1,048,576: it is dropped
// and tooLarge tells Finish why the transfer ended.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  size_t bytes = size * count;
  if (job->reply.size() + bytes > kMaxReplyBytes) {
    job->tooLarge = true;
    return 0;  // curl stops the transfer
  }
  job->reply.append(data, bytes);
  return bytes;
}

// Header text comes from callers and servers: a line break would start a new header.
std::string HeaderLine(const std::string& name, const std::string& value) {
  // To curl, "Name:" with nothing after it means "leave this header out"; "Name;" is its way to
  // send a header that has no value.
  std::string line = value.empty() ? name + ";" : name + ": " + value;
  std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  return line;
}

bool Configure(Job& job) {
  CURL* e = curl_easy_init();
  if (!e) return false;
  job.easy = e;
  const HttpRequest& r = job.request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // WebRequests lets only https through; the transport holds to it as well.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  // A redirect is never followed: it could lead to any host, or from https
  // to http, and carry a POST body and our headers along. It reads as an error.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // we are on a worker thread
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "ColourBus");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteReply);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
  // A silent or trickling server is given up on, as a time-out.
  long total = TimeoutMillis(r.timeoutSeconds, 10);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
  // Connecting may not outlast the whole exchange: with a total of 3 s and a connect limit of 5 s,
  // both are 3000 ms.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(total, TimeoutMillis(r.connectTimeoutSeconds, 5)));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  // Curl counts this in whole seconds and takes 0 as "no limit", so 0.5 s (500 / 1000 = 0) is
  // raised to 1.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, TimeoutMillis(r.lowSpeedSeconds, 10) / 1000));

  bool expectSet = false;
  for (auto& [name, value] : r.headers) {
    job.headers = curl_slist_append(job.headers, HeaderLine(name, value).c_str());
    if (name == "Expect") expectSet = true;
  }
  if (r.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The body lives in the job for as long as the transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    // The size is given because curl would otherwise measure the body up to its first zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    // No "100-continue" round trip for small bodies.
    if (!expectSet) job.headers = curl_slist_append(job.headers, "Expect:");
  } else if (r.method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  if (job.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  return true;
}

// Turns the end of a transfer into a response, and moves the reply out of the job. An HTTP error
// such as 404 still ends with CURLE_OK here; Reply sorts it by its status.
WebResponse Finish(Job& job, CURLcode code) {
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    return WebResponse::Reply(status, std::move(job.reply));
  }
  // Tested before the other failures: a transfer stopped by WriteReply ends as a write error and
  // would read as a lost connection. The second code comes when the server announces too large a
  // size up front.
  if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    WebResponse r;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);  // the status came before the body
    r.result = WebResult::DataProcessingError;
    r.error = "the reply is larger than 1 MiB";
    return r;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) return WebResponse::TimedOut();
  return WebResponse::ConnectionFailed(job.errorText[0] ? job.errorText : curl_easy_strerror(code));
}

class CurlWebTransport : public WebTransport {
 public:
  CurlWebTransport() {
    // Curl's global set-up is for the whole process, so a second transport must not repeat it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) {
      Log::Error("WebRequests: libcurl could not start; every request fails");
      return;
    }
    // Started in the body and not in the initialiser list: worker_ is declared before the mutex
    // and queues that Loop uses at once.
    worker_ = std::thread([this] { Loop(); });
  }

  ~CurlWebTransport() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    // The wake-up spares a wait of up to a second in curl_multi_poll. Only after the join may
    // multi_ be cleaned up, since Loop uses it to the end and takes its remaining handles out
    // first.
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    incoming_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

  void Start(WebRequestId id, HttpRequest request) override {
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = std::move(request);
    std::lock_guard lock(mutex_);
    // Without multi_ there is no worker, so the failure is queued here and comes out of the next
    // Poll like any other reply.
    if (!multi_) {
      done_.emplace_back(id, WebResponse::ConnectionFailed("libcurl could not start"));
      return;
    }
    incoming_.push_back(std::move(job));
    curl_multi_wakeup(multi_);
  }

  void Cancel(WebRequestId id) override {
    std::lock_guard lock(mutex_);
    if (!multi_) return;
    // Takes effect when the worker next comes round. A reply already in done_ is not withdrawn and
    // still comes out of Poll.
    cancels_.push_back(id);
    curl_multi_wakeup(multi_);
  }

  std::vector<std::pair<WebRequestId, WebResponse>> Poll() override {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
  }

 private:
  void Loop() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> fresh;
      std::vector<WebRequestId> cancels;
      {
        std::lock_guard lock(mutex_);
        // Jobs still in incoming_ at this point are never started and get no response; the
        // destructor frees them.
        if (stop_) break;
        fresh.swap(incoming_);
        cancels.swap(cancels_);
      }
      // New jobs are added before cancels are handled, so a request started and cancelled within
      // one round is found in active_ and removed.
      for (auto& job : fresh) {
        if (!Configure(*job)) {
          Report(job->id, WebResponse::ConnectionFailed("libcurl could not make a request"));
          continue;
        }
        // Read out first, as job is moved into the map below.
        CURL* easy = job->easy;
        curl_multi_add_handle(multi_, easy);
        active_.emplace(easy, std::move(job));
      }
      for (WebRequestId id : cancels)
        for (auto it = active_.begin(); it != active_.end(); ++it)
          if (it->second->id == id) {
            // The handle must leave multi_ before erase destroys the job and cleans it up. Erasing
            // also ends the use of the iterator, hence the break.
            curl_multi_remove_handle(multi_, it->first);
            active_.erase(it);
            break;
          }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;  // msg is gone once the handle is removed
        curl_multi_remove_handle(multi_, easy);
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        // Report takes mutex_ itself, so it must not be called with the lock held. Finish still
        // reads the handle, so the job is erased last.
        Report(it->second->id, Finish(*it->second, code));
        active_.erase(it);
      }
      // Sleeps until a socket is ready, a wake-up, or a second has passed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, job] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
  }

  void Report(WebRequestId id, WebResponse response) {
    std::lock_guard lock(mutex_);
    done_.emplace_back(id, std::move(response));
  }

  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  bool stop_ = false;
  std::vector<std::unique_ptr<Job>> incoming_;                 // guarded by mutex_
  std::vector<WebRequestId> cancels_;                          // guarded by mutex_
  std::vector<std::pair<WebRequestId, WebResponse>> done_;     // guarded by mutex_
  std::map<CURL*, std::unique_ptr<Job>> active_;               // worker only
};

}  // namespace

std::unique_ptr<WebTransport> MakeCurlWebTransport() { return std::make_unique<CurlWebTransport>(); }

}  // namespace engine
