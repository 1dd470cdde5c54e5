// Files mapped into memory (engine/system/mapped_file.h).
#include "engine/system/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::detail {

// Maps a regular file's whole contents for reading: open() sets the pointer and size together once
// the mapping has succeeded, and the destructor unmaps only if a pointer was set.
MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

bool MappedFile::open(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Doubles as the failure mark: when fstat fails or the file is refused, mmap is not reached
    // and the value stays, so one test after the close covers every case.
    void* data = MAP_FAILED;
    if (::fstat(fd, &info) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode) || info.st_size <= 0)
        error = "not a file with contents";
    else if ((data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd,
                            0)) == MAP_FAILED)
        error = std::strerror(errno);
    ::close(fd);  // the mapping stays without it
    if (data == MAP_FAILED) return false;
    data_ = data;
    size_ = static_cast<std::size_t>(info.st_size);
    return true;
}

}  // namespace engine::detail
