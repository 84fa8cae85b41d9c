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

// What the page can read of the game, set after every slot
// (frame_loop.cpp): the slots and ticks so far, GameState, the left
// carrier's X (-1 before a game), the score and the best score.
Module['felohopSetState'] = function (slot, ticks, gameState, carrierX, score, hiScore) {
  Module['felohopState'] = {
    slot: slot, ticks: ticks, gameState: gameState, carrierX: carrierX, score: score,
    hiScore: hiScore
  };
};

// In the page the best-score file (with the player's settings) lies in
// /save, a folder that the browser keeps in its IndexedDB: read from there
// before the program starts, and written back after each change
// (felohopSave, which the program calls). Without IndexedDB (a private
// window that refuses it) the folder lasts as long as the page.
//
// The page's address may ask for the built-in player and a seed, as the
// program's options do: index.html?autoplay&seed=2024 (a demonstration,
// and the page checks' way to a best score).
if (!felohopUnderNode) {
  if (!Module['arguments']) {
    Module['arguments'] = ['--ini', '/save/felohop.INI'];
    var felohopQuery = new URLSearchParams(location.search);
    if (felohopQuery.has('autoplay')) Module['arguments'].push('--autoplay');
    var felohopSeed = felohopQuery.get('seed');
    if (felohopSeed && /^[0-9]+$/.test(felohopSeed)) Module['arguments'].push('--seed', felohopSeed);
  }
  Module['preRun'] = Module['preRun'].concat(function () {
    FS.mkdir('/save');
    try {
      FS.mount(IDBFS, {}, '/save');
    } catch (error) {
      console.warn('felohop: the best score is kept for this page only: ' + error);
      return;
    }
    addRunDependency('felohop-save');
    FS.syncfs(true, function (error) {
      if (error) console.warn('felohop: the kept best score could not be read: ' + error);
      removeRunDependency('felohop-save');
    });
  });
  // One synchronisation at a time; a change during one asks for another.
  var felohopSaving = false;
  var felohopSaveAgain = false;
  Module['felohopSave'] = function () {
    if (felohopSaving) {
      felohopSaveAgain = true;
      return;
    }
    felohopSaving = true;
    // The best score being kept, as the page's state shows it (frame_loop.cpp).
    var state = Module['felohopState'];
    var score = state ? state.hiScore : 0;
    FS.syncfs(false, function (error) {
      felohopSaving = false;
      if (error) console.warn('felohop: the best score could not be kept: ' + error);
      else Module['felohopKeptHiScore'] = score;
      if (felohopSaveAgain) {
        felohopSaveAgain = false;
        Module['felohopSave']();
      }
    });
  };
}
