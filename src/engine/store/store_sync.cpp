// store_committed on the desktop (engine/store/store_sync.h): SQLite's synchronous commits
// (synchronous=FULL) are on the disk when they return, so nothing is left to do.
#include "engine/store/store_sync.h"

namespace engine::detail {

void store_committed() {}

}  // namespace engine::detail
