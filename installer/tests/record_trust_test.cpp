// The uninstall record and the uninstall entry on Linux, where the entry is
// a key of the registry store: the entry keeps the record's digest, an
// edited record may not delete registry keys, and a record that cannot be
// deleted keeps the entry that finds it again.
#include <gtest/gtest.h>

#include <functional>

#include "installer/core/messages.h"
#include "installer/core/uninstall_entry.h"
#include "installer/linux/digest.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

class RecordTrustTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    WriteBytes(disc_ / "game", "GAME");
    WriteBytes(disc_ / "data" / "a.bmp", "A");
    dest_ = root_ / "dest";
    record_ = dest_ / "UNINST.INI";
  }
  TMessageForm& Install() {
    WriteScript({"[SETUP]", "TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=game,$",
                 "COPY2=data\\*.*,$\\DATA", "START1=game,T",
                 "REG1=open,HKEY_CURRENT_USER\\Software\\Felo", "REMOVE1=$\\DATA", "REMOVE2=$"});
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::TypeFolder(dest_.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
    CreateAndRun(form);
    return form;
  }
  TMessageForm& Uninstall(const std::function<void(TestSystem&)>& prepare = nullptr) {
    ui_ = ScriptedUi{};
    TMessageForm& form = MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(),
                                  {record_.string()}, /*unattended=*/true);
    if (prepare) prepare(*system_);
    CreateAndRun(form);
    return form;
  }
  std::optional<linux_layer::RegKey> Key(RegRoot root, const std::string& key) const {
    return linux_layer::RegistryStore((config_ / "setup-registry").string()).Find(root, key);
  }
  std::string Value(const std::string& key, const std::string& name) const {
    const auto k = Key(RegRoot::kLocalMachine, key);
    if (!k) return "(no key)";
    for (const auto& v : k->values) {
      if (v.name == name) return v.text;
    }
    return "(no value)";
  }
  fs::path dest_;
  fs::path record_;
};

TEST_F(RecordTrustTest, EntryKeepsTheRecordsDigestAndAnEditedRecordDeletesNoRegistryKey) {
  ASSERT_TRUE(Install().Finished());
  const std::string entry = UninstallEntryKey("T");
  EXPECT_EQ(Value(entry, kRecordDigestValue), linux_layer::Sha256Hex(ReadBytes(record_)));
  {
    linux_layer::RegistryStore registry((config_ / "setup-registry").string());
    ASSERT_TRUE(registry.CreateKey(RegRoot::kCurrentUser, "Software\\Canary"));
    ASSERT_TRUE(registry.Flush());
  }
  WriteBytes(record_, ReadBytes(record_) + "REG2=HKEY_CURRENT_USER\\Software\\Canary\r\n");
  TMessageForm& form = Uninstall();
  EXPECT_FALSE(form.Finished());
  EXPECT_TRUE(Key(RegRoot::kCurrentUser, "Software\\Canary").has_value());
  // The product's own key goes with the record that vouched for it only.
  EXPECT_TRUE(Key(RegRoot::kCurrentUser, "Software\\Felo").has_value());
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kKeysLeftBefore) + "2" +
                                        messages::kKeysLeftAfter + "\n" +
                                        messages::kRecordNotTrusted);
  // What lies in the install folder went as the record says.
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_FALSE(fs::exists(programs_ / "G"));
}

TEST_F(RecordTrustTest, RecordThatCannotBeDeletedFailsAndKeepsItsEntryUntilARerun) {
  ASSERT_TRUE(Install().Finished());
  const std::string entry = UninstallEntryKey("T");
  const std::string command = Value(entry, "UninstallString");
  const std::string record = record_.string();
  // A read-only record: the system refuses to delete it, and only it.
  TMessageForm& form = Uninstall([record](TestSystem& system) {
    system.refuse_delete = [record](const std::string& path) { return path == record; };
  });
  EXPECT_FALSE(form.Finished());
  ASSERT_FALSE(ui_.Messages().empty());
  EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kFilesRemainBefore) +
                                        "1" + messages::kFilesRemainAfter + record);
  EXPECT_TRUE(fs::exists(record_));
  EXPECT_FALSE(fs::exists(dest_ / "game"));
  EXPECT_EQ(Value(entry, "UninstallString"), command);
  EXPECT_EQ(Value(entry, kRecordDigestValue), linux_layer::Sha256Hex(ReadBytes(record_)));

  TMessageForm& again = Uninstall();
  EXPECT_TRUE(again.Finished());
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_FALSE(Key(RegRoot::kLocalMachine, entry).has_value());
  EXPECT_FALSE(Key(RegRoot::kCurrentUser, "Software\\Felo").has_value());
}

}  // namespace
}  // namespace installer::testing
