// What the runtime needs before the program starts, in the page and under
// node (the checks of this build).
//
// Where the program finds its files. The page's assets are packed in
// felohop.data and appear at /assets, beside the program, which the runtime
// names /felohop. Under node the machine's own folders appear at their own
// paths, so that --input, --dump and --ini name files as they would for the
// native program.
Module['thisProgram'] = '/felohop';
// Whether this runs under node; the runtime's own ENVIRONMENT_IS_NODE is
// set only after this script.
var felohopUnderNode = typeof process === 'object' && typeof process.versions === 'object' &&
    typeof process.versions.node === 'string';
// The package of assets lies beside felohop.js; the page finds it by its
// address, node by the script's folder.
Module['locateFile'] = function (path, prefix) {
  if (prefix) return prefix + path;
  return (felohopUnderNode ? __dirname + '/' : '') + path;
};
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  if (!felohopUnderNode) return;
  var fs = require('fs');
  var own = ['dev', 'proc', 'sys', 'assets', 'felohop'];
  fs.readdirSync('/').forEach(function (name) {
    var path = '/' + name;
    if (own.indexOf(name) >= 0) return;
    try {
      if (!fs.statSync(path).isDirectory()) return;
    } catch (e) {
      return;  // a link to nowhere
    }
    // /tmp and /home are there already, empty.
    if (!FS.analyzePath(path).exists) FS.mkdir(path);
    FS.mount(NODEFS, { root: path }, path);
  });
  FS.chdir(process.cwd());
});

// Under node the program's output is written before the next line comes:
// node's console sends it to a pipe later, and the program's exit would drop
// what was still waiting (`--dump - | ...` lost most of a long dump).
if (felohopUnderNode) {
  var felohopWriteLine = function (fd, text) {
    var bytes = Buffer.from(text + '\n');
    for (var done = 0; done < bytes.length;) {
      try {
        done += require('fs').writeSync(fd, bytes, done);
      } catch (error) {
        if (error.code !== 'EAGAIN') throw error;  // a full pipe: try again
      }
    }
  };
  Module['print'] = function (text) { felohopWriteLine(1, text); };
  Module['printErr'] = function (text) { felohopWriteLine(2, text); };
}

// Under node a program whose files could not be read (its package missing
// beside it) never starts, and node would end with status 0 once nothing is
// left to do: that is a failure.
if (felohopUnderNode) {
  process.on('exit', function () {
    if (Module['calledRun']) return;
    console.error('felohop: the program did not start: its files could not be read');
    process.exitCode = 1;
  });
}
