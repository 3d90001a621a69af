#pragma once

// Whether the test program runs under the address sanitizer. Its allocator ends the process
// when memory runs out instead of throwing std::bad_alloc, so tests of the out-of-memory paths
// run in the normal stage only.
namespace TestSupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

} // namespace TestSupport
