#pragma once

#include "host/folder_system.h"

namespace kinlist {

// The folders of the current directory, through the POSIX and Linux calls.
class PosixFolderSystem final : public FolderSystem {
 public:
  EntryKind entry_kind(const std::string& name) override;
  std::vector<FolderEntry> entries(const std::string& folder) override;
  void make_folder(const std::string& name) override;
  void write_new_file(const std::string& name, std::string_view bytes) override;
  void remove_file(const std::string& name) override;
  void remove_folder(const std::string& name) override;
  void rename_entry(const std::string& from, const std::string& to) override;
  bool exchange_entries(const std::string& first, const std::string& second) override;
};

}  // namespace kinlist
