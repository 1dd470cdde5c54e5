// The page around the app (tarot.js, tarot.wasm, tarot.data): Emscripten's Module, set before its
// script runs.
//
// The URL's parameters are the desktop's automation options: ?script=PATH and ?settings=PATH (files
// fetched from PATH, relative to the page, into the page's file system), ?seed=N, ?scene=NAME. A
// file that does not load is one error on the console, and the app does not start. The app's
// standard output goes to the console one line a message (console.log); its standard error one
// message for the lines it writes at once (console.error), so that a refused command line (a
// settings file that is not JSON, say) is one error, its usage beside it.
//
// The page's file system: the assets at /assets (preloaded from tarot.data), the fetched automation
// files in /automation, and the data folder (store, log, screenshots) at /data, kept in IndexedDB
// (IDBFS): read from there before the app starts, written back by the app after each commit of its
// store. The card server's address is the page's own origin unless a settings file names another.
'use strict';

var Module = (() => {
  const params = new URLSearchParams(location.search);
  const args = [];
  const fail = (what) => {
    console.error(`tarot: ${what}; the app does not start`);
  };

  // Fetches the file of URL parameter NAME into /automation and adds OPTION FILE to the arguments;
  // the app starts only once every such file is in place.
  const fetched = (module, name, option) => {
    const path = params.get(name);
    if (path === null) return;
    const id = `tarot ${name}`;
    const file = `/automation/${path.split('/').pop() || name}`;
    args.push(option, file);
    module.addRunDependency(id);
    fetch(new URL(path, location.href), { cache: 'no-store' })
      .then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status} ${response.statusText}`.trim());
        return response.arrayBuffer();
      })
      .then((bytes) => {
        module.FS.writeFile(file, new Uint8Array(bytes));
        module.removeRunDependency(id);
      })
      .catch((error) => fail(`?${name}=${path} does not load: ${error.message}`));
  };

  for (const [name, option] of [['seed', '--seed'], ['scene', '--scene']]) {
    if (params.has(name)) args.push(option, params.get(name));
  }

  let errors = [];
  const printErr = (text) => {
    if (!errors.length) {
      queueMicrotask(() => {
        console.error(errors.join('\n'));
        errors = [];
      });
    }
    errors.push(text);
  };

  return {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr,
    preRun: [
      () => {
        const { FS, ENV } = Module;
        ENV.TAROT_ASSETS = '/assets';
        ENV.TAROT_DATA_DIR = '/data/';
        FS.mkdir('/automation');
        FS.mkdir('/data');
        FS.mount(FS.filesystems.IDBFS, {}, '/data');
        Module.addRunDependency('tarot data');
        FS.syncfs(true, (error) => {
          if (error) return fail(`the data folder cannot be read from IndexedDB: ${error}`);
          Module.removeRunDependency('tarot data');
        });
        fetched(Module, 'script', '--script');
        fetched(Module, 'settings', '--settings');
      },
    ],
    // The preloaded files are in place now: the shipped settings take the page's origin as the
    // card server's address.
    onRuntimeInitialized: () => {
      const file = '/assets/settings.default.json';
      const settings = JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' }));
      settings.server_base_address = location.origin;
      Module.FS.writeFile(file, JSON.stringify(settings, null, 2));
    },
  };
})();
