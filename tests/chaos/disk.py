"""The data folder on a small filesystem of its own (a tmpfs with a size limit), which can be filled to the last
byte for a while and emptied again."""

import errno
import os
import subprocess

FILLER = ".chaos-filler"


class SmallDisk:
    def __init__(self, folder, megabytes):
        self.folder = folder
        self.megabytes = megabytes
        self.mounted = False

    def mount(self):
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={self.megabytes}m,mode=0700", "tmpfs", self.folder],
                       check=True)
        self.mounted = True

    def unmount(self):
        if self.mounted:
            subprocess.run(["umount", "-l", self.folder], check=False)
            self.mounted = False

    def fill(self):
        """Writes a file until the filesystem has no byte left; returns how many bytes it took."""
        written = 0
        chunk = b"\0" * (1 << 20)
        with open(os.path.join(self.folder, FILLER), "wb", buffering=0) as f:
            while chunk:
                try:
                    written += f.write(chunk)
                except OSError as error:
                    if error.errno != errno.ENOSPC:
                        raise
                    chunk = chunk[:len(chunk) // 2]
        return written

    def empty(self):
        try:
            os.remove(os.path.join(self.folder, FILLER))
        except FileNotFoundError:
            pass

    def free_bytes(self):
        stats = os.statvfs(self.folder)
        return stats.f_bavail * stats.f_frsize
