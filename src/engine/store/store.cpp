// The key-value store over SQLite.
//
// One table, entries(key TEXT PRIMARY KEY, value), holding each value with its own SQLite type
// (TEXT or INTEGER). The database runs in write-ahead-log mode with synchronous=FULL: a write that
// returned is on disk, and a process killed in the middle of a write leaves the last commit intact.
// Transactions nest through savepoints. After each commit the platform keeps it its own way
// (engine/store/store_sync.h: a browser writes it to IndexedDB).
#include "platform/store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "engine/store/store_sync.h"
#include "platform/paths.h"

namespace engine {
namespace {

// Serves string and integer entries from one SQLite connection, rerunning three statements that
// open() prepares once. KeyValueStore forwards to Impl, which owns the connection, the statements
// and the count of open transactions. Getters pass lookup a callback that reads the row, and
// setters pass write a callback that binds the value. The transaction count decides whether a
// write announces its own commit or leaves that to the outermost transaction. store() opens one
// shared instance on first use, and close_store() drops it.
constexpr const char* table = "entries";

std::string describe(const std::filesystem::path& file, std::string_view key) {
    std::string s = "key-value store \"" + file.string() + "\", table \"" + table + "\"";
    if (!key.empty()) s += ", key \"" + std::string(key) + "\"";
    return s;
}

bool writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// SQLite's message, with the operating system's reason when a file operation failed: "disk I/O
// error" alone does not say that the disk is full.
std::string message_of(sqlite3* db) {
    std::string message = sqlite3_errmsg(db);
    // Extended result codes are not switched on, so this is the primary code, and SQLITE_IOERR
    // alone covers failed reads, writes and syncs.
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL)
        if (const int os_error = sqlite3_system_errno(db); os_error != 0)
            message += " (" + std::generic_category().message(os_error) + ")";
    return message;
}

// Why a store could not be opened, with what to do about it: a folder or file that cannot be
// written is no fault of the store, which must then be left where it is.
std::string open_failure(const std::filesystem::path& file, sqlite3* db) {
    // A bare name such as "store.sqlite3" has an empty parent path; the folder to test is then the
    // current one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!writable(folder))
        return "cannot open: the folder \"" + folder.string() +
               "\" is not writable (the store writes its log files beside it); make it writable or choose "
               "another data folder";
    std::error_code ec;
    // access() also fails for a missing file, so existence is tested first; otherwise a missing
    // file would be reported as write-protected.
    if (std::filesystem::exists(file, ec) && !writable(file))
        return "cannot open: the file is not writable; make it writable or choose another data folder";
    if (sqlite3_extended_errcode(db) == SQLITE_NOTADB)
        return "cannot open: it is not an SQLite database (move it aside to start afresh)";
    return "cannot open: " + message_of(db);
}

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* all = nullptr;
    // 0 outside a transaction, 1 after BEGIN, 2 inside one nested savepoint.
    int depth = 0;  // open transactions

    // Statements go before the connection, because sqlite3_close refuses while one is left.
    // Finalizing null does nothing, so an Impl abandoned halfway through open() is cleaned up here
    // too.
    ~Impl() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(all);
        if (db) sqlite3_close(db);
    }

    // Reads the connection's latest error, so call it before another SQLite call can replace that
    // error.
    [[noreturn]] void fail(std::string_view key, std::string_view what) const {
        throw StoreError(describe(file, key) + ": " + std::string(what) + ": " + message_of(db));
    }

    void exec(const char* sql, std::string_view what) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail({}, what);
    }

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            fail({}, "cannot prepare a statement");
        }
        return s;
    }

    // Runs the lookup for `key`; on a row, `read` sees the statement positioned on it.
    template <typename Read>
    void lookup(std::string_view key, Read&& read) const {
        // Binding to a statement that is still running is refused. The reset here also covers an
        // earlier lookup that threw before reaching its last line.
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(get);
        // SQLITE_DONE means that the key has no entry: read is not called, and the caller's
        // default stands.
        if (rc == SQLITE_ROW) {
            read(get);
        } else if (rc != SQLITE_DONE) {
            fail(key, "cannot read");
        }
        // A statement left on its row would keep a read transaction open, which holds back WAL
        // checkpoints.
        sqlite3_reset(get);
    }

    template <typename Bind>
    void write(std::string_view key, Bind&& bind) {
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bind(put);
        const int rc = sqlite3_step(put);
        // Resetting after a failed step reports the same error again, so fail() still finds the
        // message.
        sqlite3_reset(put);
        if (rc != SQLITE_DONE) fail(key, "cannot write");
        // Outside a transaction the statement commits by itself; inside one, nothing is committed
        // until the outermost COMMIT, which makes this call instead.
        if (depth == 0) detail::store_committed();
    }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defaulted here, where Impl is complete, because deleting it
// through unique_ptr needs the full type.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

KeyValueStore KeyValueStore::open(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw StoreError(describe(file, {}) + ": cannot create its folder: " + ec.message());
    const int rc =
        sqlite3_open_v2(file.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open still yields a handle that carries the error and must be closed, which Impl
    // does; it is null only when memory ran out.
    if (!impl->db) throw StoreError(describe(file, {}) + ": cannot open: out of memory");
    const auto cannot_open = [&] {
        throw StoreError(describe(file, {}) + ": " + open_failure(file, impl->db));
    };
    if (rc != SQLITE_OK) cannot_open();
    sqlite3_busy_timeout(impl->db, 5000);
    // SQLite falls back to read-only access when a file is write-protected, and the open still
    // succeeds, hence the second test.
    if (sqlite3_exec(impl->db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_db_readonly(impl->db, "main") == 1)
        cannot_open();
    impl->exec("PRAGMA synchronous=FULL", "cannot set synchronous commits");
    // The value column has no declared type, so SQLite converts nothing: the text "42" stays TEXT
    // and the number 42 stays INTEGER. The SQL spells out the table name, while the constant above
    // feeds only messages.
    impl->exec(
        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
        "cannot create the table");
    impl->get = impl->prepare("SELECT value FROM entries WHERE key = ?1");
    impl->put = impl->prepare(
        "INSERT INTO entries (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    impl->all = impl->prepare("SELECT key, value FROM entries ORDER BY key");
    return KeyValueStore(std::move(impl));
}

std::string KeyValueStore::get_string(std::string_view key, std::string_view default_value) const {
    std::string out(default_value);
    impl_->lookup(key, [&](sqlite3_stmt* s) {
        // An integer entry gives the default, not its digits.
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length comes from SQLite, so text with zero bytes inside survives. The copy is
        // needed because the pointer dies with the reset in lookup.
        out.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    return out;
}

std::int64_t KeyValueStore::get_int(std::string_view key, std::int64_t default_value) const {
    std::int64_t out = default_value;
    impl_->lookup(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) out = sqlite3_column_int64(s, 0);
    });
    return out;
}

void KeyValueStore::set_string(std::string_view key, std::string_view value) {
    impl_->write(key, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void KeyValueStore::set_int(std::string_view key, std::int64_t value) {
    impl_->write(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

// True for a value of either type, so a key can exist while get_int still returns its default.
bool KeyValueStore::has_key(std::string_view key) const {
    bool found = false;
    impl_->lookup(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void KeyValueStore::transaction(const std::function<void()>& writes) {
    Impl& d = *impl_;
    const bool outermost = d.depth == 0;
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before writes()
    // runs, not in the middle of it. The depth rises only once this has succeeded.
    d.exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested", "cannot begin a transaction");
    ++d.depth;
    try {
        writes();
    } catch (...) {
        --d.depth;
        // ROLLBACK TO undoes the writes but keeps the savepoint, so RELEASE must remove it. The
        // shared name works because SQLite picks the innermost match. The result is ignored so
        // that the original exception goes on.
        sqlite3_exec(d.db, outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr,
                     nullptr);
        throw;
    }
    --d.depth;
    if (sqlite3_exec(d.db, outermost ? "COMMIT" : "RELEASE nested", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Taken before the ROLLBACK, which would replace the error. A COMMIT that failed, for
        // instance on a lock, can leave the transaction open.
        const std::string why = message_of(d.db);
        if (outermost) sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StoreError(describe(d.file, {}) +
                         ": cannot commit a transaction, its writes are undone: " + why);
    }
    if (outermost) detail::store_committed();
}

// Lists entries in key order with values as text: the integer 42 comes out as "42", so the type is
// lost.
std::vector<std::pair<std::string, std::string>> KeyValueStore::dump() const {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* s = impl_->all;
    sqlite3_reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto text = [&](int col) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
        };
        out.emplace_back(text(0), text(1));
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) impl_->fail({}, "cannot list the entries");
    return out;
}

const std::filesystem::path& KeyValueStore::file() const noexcept { return impl_->file; }

namespace {
std::optional<KeyValueStore>& process_store() {
    static std::optional<KeyValueStore> s;
    return s;
}
}  // namespace

KeyValueStore& store() {
    std::optional<KeyValueStore>& s = process_store();
    // If open() throws, the optional stays empty and the next call tries again.
    if (!s) s = KeyValueStore::open(data_dir() / "store.sqlite3");
    return *s;
}

// References obtained from store() dangle after this; the next store() call opens the file anew.
void close_store() { process_store().reset(); }

}  // namespace engine
