// The sentence a failure carries, for the message that tells the user of it.
#pragma once

#include <QString>

#include <exception>

// What the exception says; empty for one that says nothing (not a std::exception).
inline QString reasonOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}
