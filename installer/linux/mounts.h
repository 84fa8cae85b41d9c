// The mount table (/proc/self/mountinfo) and what /sys says about the block
// devices behind it: enough to tell a folder's filesystem root and whether
// it is remote, optical or on a removable device.
#pragma once

#include <string>
#include <vector>

#include "installer/core/system.h"

namespace installer::linux_layer {

struct Mount {
  std::string mount_point;
  std::string fs_type;
  std::string source;
  unsigned major = 0;
  unsigned minor = 0;
};

// Parses mountinfo text (mount points unescaped: "\040" is a space).
std::vector<Mount> ParseMountInfo(const std::string& text);

// The mount whose mount point is the longest folder prefix of `path` (an
// absolute, normalised path); nullptr when none is.
const Mount* MountOf(const std::vector<Mount>& mounts, const std::string& path);

// True for network filesystems (NFS, SMB, sshfs and their kind).
bool IsRemoteFsType(const std::string& fs_type);

// Classifies a mount: remote and optical by filesystem type or device,
// removable by /sys/dev/block/MAJOR:MINOR (of the disk when it is a
// partition); any other mount is a fixed disk. `sys_root` is "/sys" except in tests.
DriveType ClassifyMount(const Mount& mount, const std::string& sys_root);

// Classifies by the filesystem magic that statfs(2) reports in `f_type`, for a
// folder whose mount the table does not show (a chroot whose root is not a
// mount point, some containers): remote and optical filesystems by their
// magic, everything else a fixed disk.
DriveType ClassifyFsMagic(unsigned long f_type);

}  // namespace installer::linux_layer
