// Where the card server keeps the card database and where it is asked for it: the folder under the
// server's root, the two files in it, and the URL paths of the two reads and of the upload form. The
// app and tarot-db ask for these paths of the server's base address; the server serves them.
#pragma once

namespace dbtext {

inline constexpr const char* card_folder = "Brontal/zendri";  // under the server's root
inline constexpr const char* data_file = "tarot_infos.txt";   // the enciphered database
inline constexpr const char* timestamp_file = "tarot_infos_updated_time.txt";

inline constexpr const char* data_path = "/Brontal/zendri/tarot_infos.txt";
inline constexpr const char* timestamp_path = "/Brontal/zendri/tarot_infos_updated_time.txt";
inline constexpr const char* upload_path = "/Brontal/zendri/upload_tarot_infos.php";

}  // namespace dbtext
