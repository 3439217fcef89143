#pragma once

#include <cstddef>

namespace NSHarrowen {

// Text that lives as long as the program: a string literal, or a table's
// text made from one. Only a literal converts to it, and at compile time,
// where a pointer to a temporary's or a local buffer's characters is
// refused, so that a holder keeps the pointer alone (thousands of captioned
// buttons) without a copy. Default made, it holds no text.
class CStaticString {
public:
    constexpr CStaticString() = default;
    template <std::size_t N> consteval CStaticString(const char (&text)[N]) : text_(text) { }

    // Null when it holds no text.
    constexpr operator const char*() const { return text_; }
    constexpr const char* c_str() const { return text_ != nullptr ? text_ : ""; }
    constexpr bool empty() const { return text_ == nullptr || *text_ == '\0'; }

private:
    const char* text_ = nullptr;
};

} // namespace NSHarrowen
