// SDL's page code calls these Emscripten helpers, which Emscripten links in only for its own
// SDL port: asking for them here brings them into ours.
mergeInto(LibraryManager.library, {
  orchardia_sdl_page_glue__deps: ['$autoResumeAudioContext', '$dynCall'],
  orchardia_sdl_page_glue: function() {},
});
