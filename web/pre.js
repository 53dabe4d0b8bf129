// Emberblade in the browser: runs before the game starts (emcc --pre-js).
// The save folder lives in memory while the page runs and in the page's IndexedDB between
// visits: it is read back before main() starts, and copied out after every save.
(function () {
  var dataDir = '/persistent';
  Module.arguments = (Module.arguments || []).concat(['--data-dir', dataDir]);

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('emberblade-saved-game');
    FS.syncfs(true, function (err) {
      if (err) console.error('emberblade: cannot read the saved game from browser storage: ' + err);
      removeRunDependency('emberblade-saved-game');
    });
  });

  // One copy at a time; a save during a copy is copied right after it.
  var copying = false;
  var again = false;
  Module.emberbladeSaveToStorage = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('emberblade: cannot keep the saved game in browser storage: ' + err);
      Module.savesStored = (Module.savesStored || 0) + (err ? 0 : 1);
      if (again) {
        again = false;
        Module.emberbladeSaveToStorage();
      }
    });
  };

  // Browsers start sound only from a tap, click or key: resume it on the first one that counts.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeAudio, true);
  });
})();
