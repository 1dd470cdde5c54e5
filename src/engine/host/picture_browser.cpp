// Pictures (platform/picture.h) in a browser: a page has nowhere the user could take a picture
// from (its files live in the browser's IndexedDB), so none is made, and the screen that asked says
// so. Saving or sharing a picture from the page is left to the browser build's next step.
#include "platform/picture.h"

namespace engine {

SavedPicture render_picture(const Object&, int, int, const std::filesystem::path& file) {
    return {
        {},
        PictureFault::other,
        "cannot make the picture " + file.string() + ": saving pictures is not available here, in a browser"};
}

}  // namespace engine
