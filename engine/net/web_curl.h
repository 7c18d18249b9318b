#pragma once
// The libcurl transport: one worker thread drives a curl multi handle, so
// requests run side by side without blocking frames. HTTPS certificates and
// host names are always verified.
#include <memory>

#include "engine/net/web.h"

namespace engine {

std::unique_ptr<WebTransport> MakeCurlWebTransport();

}  // namespace engine
