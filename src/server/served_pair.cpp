#include "server/served_pair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace card_server {

namespace fs = std::filesystem;

namespace {

constexpr const char* current_link = ".current";
constexpr const char* next_link = ".current.next";  // the link being made, before it is renamed
constexpr std::string_view pair_prefix = ".pair.";
// What mkdtemp replaces with random letters, as mkostemp did for the temporaries of older versions.
constexpr std::string_view random_letters = "XXXXXX";

[[noreturn]] void fail(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void write_all(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("cannot write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// An open file, closed when it goes out of scope unless sync_and_close has closed it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const noexcept { return fd_; }
    [[nodiscard]] int release() noexcept { return std::exchange(fd_, -1); }

    void sync_and_close(const fs::path& path) {
        const int fd = release();
        if (::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            fail("cannot sync", path);
        }
        if (::close(fd) != 0) fail("cannot close", path);
    }

  private:
    int fd_;
};

void sync_folder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot open folder", folder);
    fd.sync_and_close(folder);
}

// A new file, mode 0644 whatever the umask, so that a static web server can read it.
[[nodiscard]] int create_file(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) fail("cannot create", path);
    if (::fchmod(file.get(), 0644) != 0) fail("cannot set the mode of", path);
    return file.release();
}

// Copies `from` (following links) to the new file `to`; false when `from` does not exist.
bool copy_if_present(const fs::path& from, const fs::path& to) {
    const Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0 && errno == ENOENT) return false;
    if (in.get() < 0) fail("cannot read", from);
    Descriptor out(create_file(to));
    std::array<char, 64 * 1024> buffer{};
    ssize_t got = 0;
    while ((got = ::read(in.get(), buffer.data(), buffer.size())) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot read", from);
        write_all(out.get(), {buffer.data(), static_cast<std::size_t>(got)}, to);
    }
    out.sync_and_close(to);
    return true;
}

[[nodiscard]] std::optional<std::string> read_link(const fs::path& path) {
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    return target.string();
}

// Makes `link` a link to `target` in one rename, through the temporary link `temporary`.
void link_by_rename(const std::string& target, const fs::path& link, const fs::path& temporary) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) fail("cannot remove", temporary);
    if (::symlink(target.c_str(), temporary.c_str()) != 0) fail("cannot make the link", temporary);
    if (::rename(temporary.c_str(), link.c_str()) != 0)
        fail("cannot rename " + temporary.string() + " to", link);
}

[[nodiscard]] bool is_pair_name(std::string_view name) {
    return name.size() == pair_prefix.size() + random_letters.size() && name.rfind(pair_prefix, 0) == 0;
}

// ".NAME.XXXXXX": what older versions of the server wrote before renaming it to NAME.
[[nodiscard]] bool is_old_temporary(std::string_view name, std::string_view served) {
    return name.size() == served.size() + 2 + random_letters.size() && name[0] == '.' &&
           name.substr(1, served.size()) == served && name[served.size() + 1] == '.';
}

[[nodiscard]] std::string link_temporary(std::string_view served) {
    std::string name = ".";  // appended piece by piece: "." + name + "." trips a false GCC 12 warning
    name += served;
    name += ".link";
    return name;
}

[[nodiscard]] std::string link_target(std::string_view served) {
    std::string target = current_link;
    target += '/';
    target += served;
    return target;
}

}  // namespace

PairFolder::PairFolder(fs::path folder, std::string data_name, std::string timestamp_name)
    : folder_(std::move(folder)),
      data_name_(std::move(data_name)),
      timestamp_name_(std::move(timestamp_name)) {}

PairFolder::Tidied PairFolder::open() {
    Tidied tidied;
    tidied.temporaries = remove_temporaries();
    if (current_pair().empty() || !links_in_place()) tidied.took_over_files = take_over_files();
    tidied.old_pairs = remove_pairs_except(current_pair());
    return tidied;
}

StagedPair PairFolder::stage() const { return StagedPair(*this, new_pair()); }

std::string PairFolder::new_pair() const {
    std::string path = (folder_ / pair_prefix).string() + std::string(random_letters);
    if (!::mkdtemp(path.data())) fail("cannot create a pair folder in", folder_);
    if (::chmod(path.c_str(), 0755) != 0) fail("cannot set the mode of", path);
    return fs::path(path).filename().string();
}

// The pair folder's contents must be on disk before a link leads to it, and the link before the
// upload is answered.
void PairFolder::make_current(const std::string& pair) const {
    sync_folder(folder_ / pair);
    link_by_rename(pair, folder_ / current_link, folder_ / next_link);
    sync_folder(folder_);
}

std::string PairFolder::current_pair() const {
    const std::optional<std::string> target = read_link(folder_ / current_link);
    std::error_code error;
    if (!target || !is_pair_name(*target) || !fs::is_directory(fs::symlink_status(folder_ / *target, error)))
        return {};
    return *target;
}

bool PairFolder::links_in_place() const {
    for (const std::string* served : {&data_name_, &timestamp_name_})
        if (read_link(folder_ / *served) != link_target(*served)) return false;
    return true;
}

// Each step leaves both served names leading to the same contents: first a new pair holding what
// they serve now, then ".current" leading to it, then each name turned into its link. A kill on the
// way is mended by the next start doing the same again.
bool PairFolder::take_over_files() const {
    const std::string pair = new_pair();
    bool copied = false;
    for (const std::string* served : {&data_name_, &timestamp_name_})
        copied |= copy_if_present(folder_ / *served, folder_ / pair / *served);
    make_current(pair);
    for (const std::string* served : {&data_name_, &timestamp_name_})
        if (read_link(folder_ / *served) != link_target(*served))
            link_by_rename(link_target(*served), folder_ / *served, folder_ / link_temporary(*served));
    sync_folder(folder_);
    return copied;
}

std::size_t PairFolder::remove_pairs_except(const std::string& keep, const std::string& also_keep) const {
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!is_pair_name(name) || name == keep || name == also_keep) continue;
        std::error_code ignored;  // a pair left behind now is removed at the next start
        if (fs::remove_all(entry.path(), ignored) > 0) ++removed;
    }
    return removed;
}

std::size_t PairFolder::remove_temporaries() const {
    std::size_t removed = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = name == next_link || name == link_temporary(data_name_) ||
                               name == link_temporary(timestamp_name_) ||
                               is_old_temporary(name, data_name_) || is_old_temporary(name, timestamp_name_);
        std::error_code error;
        if (!temporary || fs::is_directory(entry.symlink_status(error))) continue;
        if (fs::remove(entry.path(), error)) ++removed;
        if (error)
            throw std::system_error(error, "cannot remove the temporary file " + entry.path().string());
    }
    return removed;
}

StagedPair::StagedPair(const PairFolder& folder, std::string name)
    : folder_(&folder), name_(std::move(name)) {
    try {
        data_fd_ = create_file(data_path());
    } catch (const std::system_error&) {
        std::error_code ignored;
        fs::remove_all(folder_->folder_ / name_, ignored);
        throw;
    }
}

StagedPair::StagedPair(StagedPair&& other) noexcept
    : folder_(other.folder_),
      name_(std::move(other.name_)),
      data_fd_(std::exchange(other.data_fd_, -1)),
      committed_(std::exchange(other.committed_, true)) {}

StagedPair::~StagedPair() {
    if (data_fd_ >= 0) ::close(data_fd_);
    std::error_code ignored;  // a pair left behind is removed at the next start
    if (!committed_) fs::remove_all(folder_->folder_ / name_, ignored);
}

void StagedPair::append_data(std::string_view bytes) { write_all(data_fd_, bytes, data_path()); }

void StagedPair::commit(std::string_view timestamp) {
    const fs::path timestamp_path = folder_->folder_ / name_ / folder_->timestamp_name_;
    Descriptor timestamp_file(create_file(timestamp_path));
    write_all(timestamp_file.get(), timestamp, timestamp_path);
    timestamp_file.sync_and_close(timestamp_path);
    Descriptor(std::exchange(data_fd_, -1)).sync_and_close(data_path());
    const std::string previous = folder_->current_pair();
    committed_ = true;  // from the rename in make_current on, the pair may be the served one
    folder_->make_current(name_);
    folder_->remove_pairs_except(name_, previous);
}

fs::path StagedPair::data_path() const { return folder_->folder_ / name_ / folder_->data_name_; }

}  // namespace card_server
