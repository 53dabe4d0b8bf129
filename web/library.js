// Emberblade's own versions of emscripten library functions (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL makes the canvas as many pixels as the screen has. A phone's pixel ratio of 3 is 2.25
  // times the pixels of 2 for a picture the eye hardly tells apart at arm's length, so the
  // canvas stops at 2 (Module.maxPixelRatio changes it).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof window === 'object' && window.devicePixelRatio) || 1;
    return Math.min(ratio, Module['maxPixelRatio'] || 2);
  },
});
