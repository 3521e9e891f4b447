// qkt for node works on the machine's files (NODERAWFS), where Emscripten
// falls short of what platform/files.cpp needs: its dup opens the file again
// by name with the flags of the first open, so that O_EXCL fails it; and it
// refuses every hard link (linkat here; link is a C stub), which node makes.
mergeInto(LibraryManager.library, {
  __syscall_dup: function(fd) {
    var old = SYSCALLS.getStreamFromFD(fd);
    var again = old.flags & ~({{{ cDefine('O_CREAT') }}} | {{{ cDefine('O_EXCL') }}} | {{{ cDefine('O_TRUNC') }}});
    return FS.open(old.path, again, 0).fd;
  },
  __syscall_linkat__deps: ['$ERRNO_CODES'],
  __syscall_linkat__nothrow: false,
  __syscall_linkat: function(olddirfd, oldpath, newdirfd, newpath, flags) {
    oldpath = SYSCALLS.calculateAt(olddirfd, SYSCALLS.getStr(oldpath));
    newpath = SYSCALLS.calculateAt(newdirfd, SYSCALLS.getStr(newpath));
    try {
      require('fs').linkSync(oldpath, newpath);
    } catch (e) {
      if (!e.code) throw e;
      throw new FS.ErrnoError(ERRNO_CODES[e.code]);
    }
    return 0;
  },
});
