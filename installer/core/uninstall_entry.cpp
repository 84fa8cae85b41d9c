/*
 * Judges an uninstall record by the registry entry of its title, reading both and changing
 * neither. CheckRecord goes from the entry to the path it names and then to the digest, so each
 * flag it sets implies the one before.
 */
#include "installer/core/uninstall_entry.h"

#include "installer/core/messages.h"
#include "installer/core/text.h"

namespace installer {

std::string UninstallEntryKey(const std::string& title) { return messages::kUninstallKey + title; }

std::string RecordOfUninstallString(const std::string& uninstall_string) {
  const std::size_t open = uninstall_string.find('"');
  const std::size_t close = uninstall_string.rfind('"');
  // A single quote is found by both searches and gives no path.
  if (open == std::string::npos || close <= open) return {};
  return uninstall_string.substr(open + 1, close - open - 1);
}

RecordTrust CheckRecord(const ISystem& system, const std::string& title,
                        const std::string& record_path, const std::optional<std::string>& bytes) {
  RecordTrust trust;
  const std::string key = UninstallEntryKey(title);
  // An empty title would leave the bare prefix as the key, which is no product's entry.
  trust.entry_there = !title.empty() && system.RegKeyExists(RegRoot::kLocalMachine, key);
  if (!trust.entry_there) return trust;
  trust.uninstall_string =
      system.RegGetString(RegRoot::kLocalMachine, key, "UninstallString").value_or("");
  trust.digest = system.RegGetString(RegRoot::kLocalMachine, key, kRecordDigestValue).value_or("");
  // Both as the system writes them out, "." and ".." resolved, capitals folded.
  auto same_place = [&](const std::string& a, const std::string& b) {
    return !a.empty() && FoldCase(NormalisePath(system.DisplayPath(a))) ==
                             FoldCase(NormalisePath(system.DisplayPath(b)));
  };
  trust.entry_names_it = same_place(RecordOfUninstallString(trust.uninstall_string), record_path);
  // Sha256 gives "" on failure, so without the test for an empty digest a missing value would
  // match it.
  trust.trusted = trust.entry_names_it && bytes && !trust.digest.empty() &&
                  trust.digest == system.Sha256(*bytes);
  return trust;
}

}  // namespace installer
