#include "installer/linux/mounts.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace installer::linux_layer {
namespace {

std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
        out +=
            static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::string value;
  std::getline(in, value);
  return value;
}

}  // namespace

std::vector<Mount> ParseMountInfo(const std::string& text) {
  std::vector<Mount> mounts;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, parent, devno, root, point;
    if (!(fields >> id >> parent >> devno >> root >> point)) continue;
    std::string field;
    while (fields >> field && field != "-") {
    }
    Mount m;
    m.mount_point = Unescape(point);
    fields >> m.fs_type >> m.source;
    m.source = Unescape(m.source);
    const std::size_t colon = devno.find(':');
    if (colon != std::string::npos) {
      // A number that does not read leaves 0: a device without a disk.
      std::from_chars(devno.data(), devno.data() + colon, m.major);
      std::from_chars(devno.data() + colon + 1, devno.data() + devno.size(), m.minor);
    }
    mounts.push_back(std::move(m));
  }
  return mounts;
}

const Mount* MountOf(const std::vector<Mount>& mounts, const std::string& path) {
  const Mount* best = nullptr;
  for (const Mount& m : mounts) {
    const std::string& mp = m.mount_point;
    const bool inside =
        path == mp || mp == "/" ||
        (path.size() > mp.size() && path.compare(0, mp.size(), mp) == 0 && path[mp.size()] == '/');
    // The later of two mounts on one point hides the earlier one.
    if (inside && (best == nullptr || mp.size() >= best->mount_point.size())) best = &m;
  }
  return best;
}

bool IsRemoteFsType(const std::string& fs_type) {
  static const char* const kRemote[] = {
      "nfs",         "nfs4",           "cifs",     "smb3",   "smbfs", "ncpfs",      "afs",
      "ceph",        "glusterfs",      "9p",       "lustre", "davfs", "fuse.sshfs", "fuse.rclone",
      "fuse.davfs2", "fuse.glusterfs", "fuse.s3fs"};
  for (const char* t : kRemote) {
    if (fs_type == t) return true;
  }
  return false;
}

DriveType ClassifyMount(const Mount& mount, const std::string& sys_root) {
  if (IsRemoteFsType(mount.fs_type)) return DriveType::kRemote;
  // A disc image is optical media too: mounted by the kernel (a loop device,
  // as GNOME's disk image mounter does) it is iso9660 or udf; mounted without
  // root or without the kernel's driver, it is fuseiso's FUSE filesystem.
  if (mount.fs_type == "iso9660" || mount.fs_type == "udf" || mount.fs_type == "fuse.fuseiso") {
    return DriveType::kCdRom;
  }
  if (mount.major == 0) return DriveType::kFixed;  // no block device: tmpfs, overlay and such
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path device =
      fs::canonical(fs::path(sys_root) / "dev" / "block" /
                        (std::to_string(mount.major) + ":" + std::to_string(mount.minor)),
                    ec);
  if (ec) return DriveType::kFixed;
  // A partition's removable flag lives on its disk, one folder up.
  if (fs::exists(device / "partition", ec)) device = device.parent_path();
  const std::string name = device.filename().string();
  if (name.rfind("sr", 0) == 0) return DriveType::kCdRom;
  if (ReadSmallFile((device / "removable").string()) == "1") return DriveType::kRemovable;
  return DriveType::kFixed;
}

DriveType ClassifyFsMagic(unsigned long f_type) {
  // The values of <linux/magic.h> and statfs(2); written out so that this
  // file needs no kernel header.
  static const unsigned long kRemote[] = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFE534D42,  // SMB2
      0xFF534D42,  // CIFS
      0x564C,      // NCP
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x00C36400,  // Ceph
      0x01021997,  // 9P
      0x0BD00BD0,  // Lustre
      0x73757245,  // Coda
  };
  for (unsigned long magic : kRemote) {
    if (f_type == magic) return DriveType::kRemote;
  }
  if (f_type == 0x9660 || f_type == 0x15013346) return DriveType::kCdRom;  // ISO 9660, UDF
  return DriveType::kFixed;
}

}  // namespace installer::linux_layer
