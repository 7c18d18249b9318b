#pragma once
// Where the game's servers are and how long a request may take. The defaults
// are content ("Network/NetworkSettings"); environment variables override
// them, and the executable's options override those. Server addresses are
// base addresses: a scheme, a host and, where it is not the scheme's own, a
// port ("https://rank.example:8443"). No secret is ever part of these settings.
//
// A server is "set" when its address names a host outside the reserved
// ".invalid" domain: the shipped addresses are placeholders there, which never
// resolve, so a build without real servers asks nothing of anyone. Requests go
// out over https only (WebRequests refuses everything else).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NetworkSettings {
  static constexpr const char* kAssetPath = "Network/NetworkSettings";
  static constexpr const char* kRankServerEnv = "COLOURBUS_RANK_SERVER";
  static constexpr const char* kBackendEnv = "COLOURBUS_BACKEND";
  static constexpr const char* kDataServerEnv = "COLOURBUS_DATA_SERVER";
  static constexpr const char* kCaFileEnv = "COLOURBUS_CA_FILE";

  std::string rankServer = "https://rank.colourbus.invalid:8443";  // the rank API and the login proxy
  std::string backend = "https://backend.colourbus.invalid";       // the publisher's back end
  std::string dataServer = "https://data.colourbus.invalid";       // the maker's data server
  std::string caFile;                                              // a PEM bundle; empty: the system's
  float timeoutSeconds = 10;        // a request that names none
  float connectTimeoutSeconds = 5;  // to have a connection (TLS included)
  float lowSpeedSeconds = 10;       // slower than a trickle for this long: broken off

  // Members missing or of the wrong type keep their defaults (a warning names them);
  // text that is not an object, or one that names no setting, gives the defaults and one warning.
  static NetworkSettings FromJson(std::string_view text, std::string_view source);
  // The asset (missing, unreadable or empty: one warning, the defaults), then the environment.
  static NetworkSettings Load();
  void ApplyEnvironment();

  // The settings ("rankServer", "backend", "dataServer", in that order) whose
  // address url lies below; none when it is under no server of ours.
  std::vector<std::string_view> ServersHolding(std::string_view url) const;
};

// The host of an address ("scheme://user@host:port/path"), lower case and
// without a final dot; empty when there is none.
std::string HostOf(std::string_view url);
// Whether text starts with start, letters compared in any case.
bool StartsWithNoCase(std::string_view text, std::string_view start);
// text with its letters in lower case.
std::string LowerAscii(std::string_view text);
// Whether url's scheme is https, in any case.
bool IsHttps(std::string_view url);
// Whether a server address names a host to send to (see above).
bool IsServerSet(std::string_view base);

// base with path appended, one "/" between them.
std::string JoinUrl(std::string_view base, std::string_view path);

}  // namespace engine
