// The check of a reference that app code needs where it uses it: a field its scene file sets, the
// component an object must carry, an argument. A missing one (nullptr) is the scene file's fault or
// the caller's, not something to step over, so the check throws engine::Error saying whose reference
// it is, which one, and what to do, e.g. `SceneManager_library: the field "page" is not set; give it
// in the scene file (assets/scenes/6_library.json)`.
#pragma once

#include <initializer_list>
#include <string_view>

// Throws engine::Error with the parts of `text` joined.
[[noreturn]] void throw_missing_reference(std::initializer_list<std::string_view> text);

// `*reference`; when it is nullptr, throws engine::Error with the parts of `text` joined (the text is
// put together only then).
template <class T, class... Text>
T& need_reference(T* reference, const Text&... text) {
    if (!reference) throw_missing_reference({std::string_view(text)...});
    return *reference;
}
