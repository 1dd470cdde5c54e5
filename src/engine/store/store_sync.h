// What the store does once a commit has returned, each platform's way of keeping it.
#pragma once

namespace engine::detail {

// Called after every commit of a store's database (a write outside a transaction, the
// end of an outermost transaction). On the desktop (store_sync.cpp) the commit is on the disk
// already; in a browser (store_sync_browser.cpp) the page's data folder is written to IndexedDB.
void store_committed();

}  // namespace engine::detail
