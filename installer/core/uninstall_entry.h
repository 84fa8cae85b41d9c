// The product's entry in the system's list of installed programs, and what
// it says about an uninstall record. Besides "DisplayName" and
// "UninstallString" the install keeps there the digest of the record it
// wrote: the record lies in a folder the user may write, the entry where
// the install's rights put it. A record is trusted when the entry of its
// TITLE names it and holds its digest; only a trusted record may delete
// registry keys and anything outside its own folder.
#pragma once

#include <optional>
#include <string>

#include "installer/core/system.h"

namespace installer {

// The entry's key under HKEY_LOCAL_MACHINE for a product title.
std::string UninstallEntryKey(const std::string& title);

// The value that holds the record's digest (ISystem::Sha256).
inline constexpr char kRecordDigestValue[] = "RecordSHA256";

// What the entry of a record's title says about the record.
struct RecordTrust {
  bool entry_there = false;      // the title has an entry
  bool entry_names_it = false;   // its UninstallString names this record
  bool trusted = false;          // and its digest is the record's
  std::string uninstall_string;  // as the entry holds them, to write them back
  std::string digest;
};

// Reads the entry of `title` and compares it with the record at
// `record_path` whose bytes are `bytes` (nullopt when it could not be read).
RecordTrust CheckRecord(const ISystem& system, const std::string& title,
                        const std::string& record_path, const std::optional<std::string>& bytes);

// The record path an UninstallString names: the text between its first
// double quote and the last; empty when it has no such pair.
std::string RecordOfUninstallString(const std::string& uninstall_string);

}  // namespace installer
