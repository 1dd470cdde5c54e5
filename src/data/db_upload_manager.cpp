/*
 * Holds the stateless steps of an upload: resolving the typed name, checking the text, and
 * computing the timestamp and the form fields. Nothing here sends anything; the caller passes each
 * result on.
 */
#include "data/db_upload_manager.h"

#include <chrono>

#include "data/crypto_manager.h"
#include "data/get_tarot_db.h"
#include "dbtext/string_works.h"
#include "platform/log.h"

std::filesystem::path Db_upload_manager::file_in_folder(std::string_view folder,
                                                        std::string_view typed_name) {
    const std::string name(String_works::trim(typed_name));
    if (name.empty())
        throw UploadNameError("upload file name: nothing was typed; type a file name of " +
                              std::string(folder));
    const std::filesystem::path relative(name);
    if (relative.has_root_path())
        throw UploadNameError("upload file name \"" + name + "\": give a name inside " + std::string(folder) +
                              ", not an absolute path");
    // Compared part by part: "a..b" is accepted, while "x/../y" is refused although it would end
    // inside the folder.
    for (const std::filesystem::path& part : relative)
        if (part == "..")
            throw UploadNameError("upload file name \"" + name + "\": \"..\" would leave " +
                                  std::string(folder) + "; give a name inside it");
    // Plain text joining: "db/" and " new.txt " give "db/new.txt".
    return std::filesystem::path(std::string(folder) + name);
}

Db_upload_manager::Checked Db_upload_manager::check_text(std::string_view text,
                                                         const std::vector<std::string>& names,
                                                         std::string_view key) {
    Checked checked;
    // The records are parsed from the round-tripped text, not the input, so the check covers what
    // a reader will decipher with the same key.
    checked.text = Crypto_manager::Decrypt(Crypto_manager::Encrypt(text, key), key);
    engine::log(checked.text);
    checked.records = Get_tarotDB().get_complete_tarotDataset(names, checked.text).size();
    engine::log(std::to_string(checked.records));
    return checked;
}

std::int64_t Db_upload_manager::upload_timestamp(engine::TimePoint now) {
    const engine::TimePoint unix_epoch{};
    const std::chrono::seconds local_epoch_offset(engine::utc_offset_seconds(unix_epoch));
    // Subtracting the shifted epoch takes the offset off: for UTC+9 and a Unix time of
    // 1,700,000,000 the result is 1,699,967,600.
    return std::chrono::duration_cast<std::chrono::seconds>(now - (unix_epoch + local_epoch_offset)).count();
}

Db_upload_manager::Form Db_upload_manager::upload_form(std::string password, std::string content,
                                                       std::int64_t timestamp) {
    return {{"pw", std::move(password)},
            {"content", std::move(content)},
            {"timestamp", std::to_string(timestamp)}};
}
