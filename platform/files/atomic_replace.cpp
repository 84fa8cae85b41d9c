// The steps of an atomic replace, the same on every system: write the new
// text into a temporary file beside the old one (in two halves, so that a
// test can stop the writer between them), flush it, close it, move it over
// the old file, make the move reach the disk.
#include "platform/files/system_files.h"

namespace felohop {

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text,
                           const std::function<void(TWriteStep)>& step) {
  auto reached = [&](TWriteStep s) {
    if (step) step(s);
  };
  const std::unique_ptr<ITempFile> temp = CreateTempFileFor(path);
  reached(TWriteStep::TempCreated);
  const size_t half = text.size() / 2;
  temp->Write(text.substr(0, half));
  reached(TWriteStep::HalfWritten);
  temp->Write(text.substr(half));
  reached(TWriteStep::Written);
  temp->Flush();
  reached(TWriteStep::Synced);
  temp->Close();
  reached(TWriteStep::Closed);
  temp->MoveOver(path);
  reached(TWriteStep::Renamed);
  temp->SyncFolder();
  reached(TWriteStep::FolderSynced);
}

}  // namespace felohop
