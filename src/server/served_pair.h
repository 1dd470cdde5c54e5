// The folder of the two served files, laid out so that one rename replaces both at once:
//
//   tarot_infos.txt               -> .current/tarot_infos.txt               (symbolic links)
//   tarot_infos_updated_time.txt  -> .current/tarot_infos_updated_time.txt
//   .current                      -> .pair.XXXXXX
//   .pair.XXXXXX/                    the data and the timestamp of one upload
//
// An upload writes both files into a new pair folder, syncs them and renames a new link over
// ".current", so whenever the process dies both served names lead into one pair folder: the old one
// or the new one. A static web server serving the folder sees the same (nginx follows links unless
// told not to). The pair that was current before an upload is kept until the next one, so that a
// reader who has just followed ".current" to it still finds its files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace card_server {

class StagedPair;

class PairFolder {
  public:
    PairFolder(std::filesystem::path folder, std::string data_name, std::string timestamp_name);

    struct Tidied {
        bool took_over_files = false;  // the folder held the served files themselves
        std::size_t temporaries = 0;   // temporary files and links that interrupted writes left
        std::size_t old_pairs = 0;     // pair folders no longer served
    };

    // Brings the folder into the layout above and removes what earlier runs left. A folder that
    // holds the two files themselves, as older versions of the server wrote it, is taken over with
    // their contents (a missing file stays missing). Only for a folder no other writer is using.
    // Throws std::system_error naming the file.
    Tidied open();

    // A new pair folder with an empty data file, served only once it is committed.
    [[nodiscard]] StagedPair stage() const;

  private:
    friend class StagedPair;

    [[nodiscard]] std::string new_pair() const;
    void make_current(const std::string& pair) const;
    [[nodiscard]] std::string current_pair() const;  // empty when ".current" leads to no pair folder
    [[nodiscard]] bool links_in_place() const;
    bool take_over_files() const;
    std::size_t remove_pairs_except(const std::string& keep, const std::string& also_keep = {}) const;
    [[nodiscard]] std::size_t remove_temporaries() const;

    std::filesystem::path folder_;
    std::string data_name_;
    std::string timestamp_name_;
};

// One upload's pair folder while it is written. Its data file is written piece by piece; commit
// makes the pair the served one.
class StagedPair {
  public:
    StagedPair(StagedPair&& other) noexcept;
    StagedPair& operator=(StagedPair&&) = delete;
    ~StagedPair();  // removes the pair folder unless it has been committed

    // Throw std::system_error naming the file; until commit renames the link, the served pair
    // stays as it was.
    void append_data(std::string_view bytes);
    // Writes the timestamp file, syncs both files and the pair folder, and makes the pair current;
    // then removes the pairs older than the one it replaced.
    void commit(std::string_view timestamp);

    // The data file, complete once the upload's body has ended.
    [[nodiscard]] std::filesystem::path data_path() const;

  private:
    friend class PairFolder;
    StagedPair(const PairFolder& folder, std::string name);

    const PairFolder* folder_;
    std::string name_;  // ".pair.XXXXXX"
    int data_fd_ = -1;
    bool committed_ = false;
};

}  // namespace card_server
