// GET_CURRENT_OS: answers which platform the app runs on, for the choice of advert units.
#pragma once

class GET_CURRENT_OS {
  public:
    // True on Android. Our engine has no editor, so no desktop counts as Android: Windows, macOS,
    // Linux and iOS answer false (and use the iOS advert units).
    [[nodiscard]] bool is_this_android() const;
};
