// Reel symbols as 16 x 16 pixel pictures, built once from simple shapes (discs, ellipses,
// lines, boxes) so that they rasterise the same everywhere. Colours stay clear of the anchor
// marker's oranges and yellows, so no symbol can be taken for a game marker.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Symbols = (function () {
  var SIZE_PX = 16;

  function blank() {
    var rows = [];
    for (var y = 0; y < SIZE_PX; y++) {
      var row = [];
      for (var x = 0; x < SIZE_PX; x++) row.push(null);
      rows.push(row);
    }
    return rows;
  }

  function set(grid, x, y, colour) {
    if (x >= 0 && y >= 0 && x < SIZE_PX && y < SIZE_PX) grid[y][x] = colour;
  }

  // Ellipse centred at (cx, cy) with radii rx, ry, tested at pixel centres.
  function ellipse(grid, cx, cy, rx, ry, colour) {
    for (var y = 0; y < SIZE_PX; y++) {
      for (var x = 0; x < SIZE_PX; x++) {
        var dx = (x + 0.5 - cx) / rx;
        var dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1) set(grid, x, y, colour);
      }
    }
  }

  function box(grid, x0, y0, x1, y1, colour) {
    for (var y = y0; y <= y1; y++) for (var x = x0; x <= x1; x++) set(grid, x, y, colour);
  }

  function line(grid, x0, y0, x1, y1, colour) {
    var steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0));
    for (var i = 0; i <= steps; i++) {
      var t = steps === 0 ? 0 : i / steps;
      set(grid, Math.round(x0 + (x1 - x0) * t), Math.round(y0 + (y1 - y0) * t), colour);
    }
  }

  function cherry() {
    var g = blank();
    line(g, 4, 10, 9, 2, '2E8B2E');
    line(g, 11, 10, 9, 2, '2E8B2E');
    box(g, 9, 1, 12, 2, '3FAF3F');
    ellipse(g, 4.5, 11.5, 3.6, 3.6, 'C8102E');
    ellipse(g, 11.5, 12, 3.6, 3.6, 'C8102E');
    set(g, 3, 10, 'FFB0C0');
    set(g, 10, 11, 'FFB0C0');
    return g;
  }

  function lemon() {
    var g = blank();
    ellipse(g, 8, 8.5, 7.2, 5.2, 'B8A848');
    ellipse(g, 8, 8.5, 6.2, 4.2, 'FFF176');
    set(g, 0, 8, 'B8A848');
    set(g, 15, 8, 'B8A848');
    set(g, 5, 6, 'FFFBD0');
    return g;
  }

  function plum() {
    var g = blank();
    ellipse(g, 8, 9.5, 6.4, 6.2, '6A1F8A');
    ellipse(g, 7, 8.5, 4.2, 4.2, '8E3AB0');
    set(g, 5, 6, 'D8A0F0');
    line(g, 8, 3, 10, 0, '2E8B2E');
    box(g, 10, 1, 13, 2, '3FAF3F');
    return g;
  }

  function bell() {
    var g = blank();
    for (var y = 2; y <= 12; y++) {
      var half = 2 + Math.floor((y - 2) * 0.55);
      box(g, 8 - half, y, 7 + half, y, '9AA6C8');
    }
    box(g, 1, 12, 14, 13, '6E7AA0');
    box(g, 7, 1, 8, 1, '6E7AA0');
    ellipse(g, 8, 14.5, 1.6, 1.6, '44506E');
    line(g, 5, 4, 4, 10, 'E4ECFF');
    return g;
  }

  function bar() {
    var g = blank();
    box(g, 0, 4, 15, 11, 'FFFFFF');
    box(g, 1, 5, 14, 10, '141414');
    box(g, 2, 7, 13, 8, 'E8E8E8');
    return g;
  }

  function seven() {
    var g = blank();
    box(g, 2, 1, 14, 4, '8A0C18');
    box(g, 3, 2, 13, 3, 'E8202E');
    for (var y = 4; y <= 14; y++) {
      var x = 12 - Math.floor((y - 4) * 0.6);
      box(g, x - 2, y, x + 1, y, '8A0C18');
      box(g, x - 1, y, x, y, 'E8202E');
    }
    return g;
  }

  function diamond() {
    var g = blank();
    for (var y = 1; y <= 14; y++) {
      var half = y <= 5 ? 2 + y : Math.max(0, 7 - Math.floor((y - 5) * 0.8));
      box(g, 8 - half, y, 7 + half, y, y <= 5 ? '7FE0FF' : '2AA8D8');
    }
    line(g, 4, 5, 8, 14, 'C8F4FF');
    return g;
  }

  // In the order of the pay table: index 0 pays least.
  var all = [
    { name: 'cherry', pixels: cherry() },
    { name: 'lemon', pixels: lemon() },
    { name: 'plum', pixels: plum() },
    { name: 'bell', pixels: bell() },
    { name: 'bar', pixels: bar() },
    { name: 'seven', pixels: seven() },
    { name: 'diamond', pixels: diamond() },
  ];

  return { SIZE_PX: SIZE_PX, all: all };
})();
