#pragma once
// One fuzz input as the raw reply of an HTTP server to the HTTP client: shared by the libFuzzer
// program and the seed replay test that runs in ordinary builds.
#include <cstddef>
#include <cstdint>

namespace stuntway::fuzz {

/// Serves `data` byte for byte from a local socket as the answer to one GET (and to each
/// redirect that GET follows) and aborts if the client's result breaks its contract: a success
/// with a body over the cap or a non-2xx status, or a failure that carries a body. Returns 0.
int FetchHttpResponse(const std::uint8_t* data, std::size_t size);

}  // namespace stuntway::fuzz
