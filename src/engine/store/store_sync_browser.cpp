// store_committed in a browser (engine/store/store_sync.h). The page keeps its data folder (the
// store's database among its files) in the memory of Emscripten's file system, mounted on IndexedDB
// (IDBFS) and read from there before the app starts (the page's script, page.js). After each commit
// the folder is written back: FS.syncfs copies the files that changed since the last copy. One copy
// runs at a time; a commit during a copy asks for one more after it, so the last commit is always in
// IndexedDB a moment after it returned, and a reload or a closed tab finds it there.
//
// Libraries: Emscripten (EM_JS, its FS and IDBFS).
#include <emscripten.h>

#include "engine/store/store_sync.h"

namespace engine::detail {
namespace {

// clang-format off
EM_JS(void, tarot_store_to_indexeddb, (), {
  const sync = FS.tarotSync || (FS.tarotSync = { running: false, again: false });
  if (sync.running) { sync.again = true; return; }
  sync.running = true;
  const copy = () => FS.syncfs(false, (error) => {
    if (error) console.error('tarot: the store could not be written to IndexedDB: ' + error);
    if (sync.again) { sync.again = false; return copy(); }
    sync.running = false;
  });
  copy();
});
// clang-format on

}  // namespace

void store_committed() { tarot_store_to_indexeddb(); }

}  // namespace engine::detail
