// The page around the machine: options from the query string, where the machine stands on the
// page, clicks, the spin clock and the ground truth written into the document title.
'use strict';
var Practice = window.Practice || (window.Practice = {});

(function () {
  var L = Practice.Layout;

  function readOptions(query) {
    function integer(name, fallback, min, max) {
      var raw = query.get(name);
      if (raw === null || raw.trim() === '' || !/^-?\d+$/.test(raw.trim())) return fallback;
      return Math.max(min, Math.min(max, parseInt(raw, 10)));
    }
    function fraction(name, fallback) {
      var value = parseFloat(query.get(name));
      return isFinite(value) ? Math.max(0, Math.min(1, value)) : fallback;
    }
    return {
      originX: integer('ox', null, -10000, 10000),
      originY: integer('oy', 124, -10000, 10000),
      markerMode: query.get('marker') === 'fallback' ? 'fallback' : 'anchor',
      startTokens: integer('tokens', 1000, 0, 9999999),
      startBet: integer('bet', 1, 1, 5),
      seed: integer('seed', 1, 0, 4294967295),
      popupRate: fraction('popup', 0.15),
      popupEvery: integer('popupEvery', 0, 0, 1000000),
      spinMs: integer('spin', 1000, 50, 3600000),
      animate: query.get('anim') !== '0',
      // A label echoed in the title, so that a test can tell two pages apart.
      id: /^[A-Za-z0-9_-]{1,24}$/.test(query.get('id') || '') ? query.get('id') : '',
      symbolCount: Practice.Painter.symbolCount,
    };
  }

  var options = readOptions(new URLSearchParams(window.location.search));
  var machine = new Practice.Machine(options, new Practice.SeededRandom(options.seed));
  var canvas = document.getElementById('machine');
  var context = canvas.getContext('2d', { alpha: false });
  canvas.width = L.canvas.width;
  canvas.height = L.canvas.height;
  canvas.style.width = L.canvas.width + 'px';
  canvas.style.height = L.canvas.height + 'px';
  context.imageSmoothingEnabled = false;
  var raster = new Practice.Raster(context, L.canvas);

  var origin = { x: 0, y: 0 };
  var lastStrayClick = null;  // page point of the last click on no part of the machine
  var lastStrayPress = null;  // page point where the button went down for that click
  var lastPress = null;       // page point of the last primary-button press
  var painted = false;
  var spinTimer = null;
  var animationRequested = false;

  // The origin in page coordinates: from the query, or a little left of the window's middle,
  // which keeps the anchor edge out of the window's left third.
  function placeMachine() {
    origin.x = options.originX !== null
      ? options.originX : Math.max(L.canvas.originX + 16, Math.floor(window.innerWidth / 2) - 60);
    origin.y = options.originY;
    canvas.style.left = (origin.x - L.canvas.originX) + 'px';
    canvas.style.top = (origin.y - L.canvas.originY) + 'px';
  }

  function groundTruth() {
    var c = machine.clicks;
    return 'zembra-practice st=' + machine.state + ' s=' + machine.spins + ' t=' + machine.tokens +
      ' b=' + machine.bet + ' w=' + machine.lastWin + ' bg=' + machine.bestGain + ' pu=' + machine.popupsShown +
      ' pd=' + machine.popupsDismissed + ' k0=' + c.spin + ' k1=' + c.betOne + ' k2=' + c.betMax +
      ' k4=' + c.popup + ' kd=' + c.display + ' ke=' + c.elsewhere + ' ig=' + machine.ignored +
      ' m=' + (options.markerMode === 'fallback' ? 'f' : 'a') + ' o=' + origin.x + ',' + origin.y +
      ' z=' + Math.round(window.devicePixelRatio * 100) +
      (options.id ? ' id=' + options.id : '') +
      (lastStrayClick ? ' kep=' + lastStrayClick.x + ',' + lastStrayClick.y : '') +
      (lastStrayPress ? ' kepp=' + lastStrayPress.x + ',' + lastStrayPress.y : '');
  }

  function render() {
    Practice.Painter.draw(raster, machine, {
      nowMs: performance.now(), animate: options.animate, markerMode: options.markerMode,
    });
  }

  // Redraws and publishes the ground truth. The title is written only once the first frame
  // has been painted, so a title with fields means the machine is on screen.
  function changed() {
    render();
    if (painted) document.title = groundTruth();
    if (machine.state === 'spinning') scheduleSpinEnd();
  }

  function scheduleSpinEnd() {
    if (spinTimer !== null) return;
    spinTimer = window.setTimeout(function () {
      spinTimer = null;
      var now = performance.now();
      if (machine.tick(now)) changed();
      else if (machine.state === 'spinning') scheduleSpinEnd();
    }, Math.max(0, machine.spinEndsMs - performance.now()));
    if (options.animate) requestAnimation();
  }

  function requestAnimation() {
    if (animationRequested) return;
    animationRequested = true;
    window.requestAnimationFrame(function () {
      animationRequested = false;
      if (machine.state !== 'spinning') return;
      render();
      requestAnimation();
    });
  }

  function inside(r, x, y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

  // Which part of the machine a page point falls on.
  function placeAt(pageX, pageY) {
    var x = pageX - origin.x;
    var y = pageY - origin.y;
    if (machine.state === 'popup' && inside(L.popupButtonFrame, x, y)) return 'popup';
    if (inside(L.spinButton, x, y)) return 'spin';
    if (inside(L.betOneButton, x, y)) return 'betOne';
    if (inside(L.betMaxButton, x, y)) return 'betMax';
    if (inside(L.messageFrame, x, y)) return 'display';
    return 'elsewhere';
  }

  function pagePoint(event) { return { x: Math.round(event.pageX), y: Math.round(event.pageY) }; }

  document.addEventListener('mousedown', function (event) {
    if (event.button === 0) lastPress = pagePoint(event);
  });

  document.addEventListener('click', function (event) {
    if (event.button !== 0) return;
    var place = placeAt(event.pageX, event.pageY);
    if (place === 'elsewhere') {
      lastStrayClick = pagePoint(event);
      lastStrayPress = lastPress;
    }
    if (machine.click(place, performance.now())) changed();
  });

  window.addEventListener('resize', function () {
    placeMachine();
    if (painted) document.title = groundTruth();
  });

  placeMachine();
  render();
  // Two animation frames: the first runs before the machine's first paint, the second after it.
  window.requestAnimationFrame(function () {
    window.requestAnimationFrame(function () {
      painted = true;
      document.title = groundTruth();
    });
  });
})();
