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
    document.addEventListener(name, function () {
      if (!document.hidden) resumeAudio();
    }, true);
  });

  // A hidden page goes quiet: the game pauses itself, but its music would play on, so the
  // browser's audio is suspended as well. Coming back resumes the sound if it was running when
  // the page was hidden; the pause menu stays up until the player closes it.
  var soundWasRunning = false;
  document.addEventListener('visibilitychange', function () {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (document.hidden) {
      soundWasRunning = context.state === 'running';
      if (context.state !== 'closed') context.suspend();
    } else if (soundWasRunning) {
      context.resume();
    }
  });
})();
