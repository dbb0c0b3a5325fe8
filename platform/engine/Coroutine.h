#pragma once

// The coroutine library's types under one set of names for both targets: the browser build's
// standard library (libc++ 13) has them only in <experimental/coroutine>, which its compiler
// accepts in C++20 mode as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace CoroutineLibrary = std;
#else
#include <experimental/coroutine>
namespace CoroutineLibrary = std::experimental;
#endif

template <class Promise = void>
using CoroutineHandle = CoroutineLibrary::coroutine_handle<Promise>;
using SuspendAlways = CoroutineLibrary::suspend_always;

inline CoroutineHandle<> NoopCoroutine() noexcept {
    return CoroutineLibrary::noop_coroutine();
}
