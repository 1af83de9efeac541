// A pixel buffer in machine coordinates (origin-relative) that is copied to the canvas in one
// putImageData: every pixel is set exactly, nothing is smoothed or blended.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Raster = (function () {
  // canvas: Practice.Layout.canvas (size and where the origin lies in it).
  function Raster(context, canvas) {
    this.context = context;
    this.originX = canvas.originX;
    this.originY = canvas.originY;
    this.width = canvas.width;
    this.height = canvas.height;
    this.image = context.createImageData(canvas.width, canvas.height);
    this.data = this.image.data;
  }

  function parse(hex) {
    var value = parseInt(hex, 16);
    return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
  }

  var cache = {};
  function rgb(hex) { return cache[hex] || (cache[hex] = parse(hex)); }

  // One pixel at (x, y) relative to the origin; pixels off the canvas are dropped.
  Raster.prototype.pixel = function (x, y, hex) {
    var cx = x + this.originX;
    var cy = y + this.originY;
    if (cx < 0 || cy < 0 || cx >= this.width || cy >= this.height) return;
    var c = rgb(hex);
    var i = (cy * this.width + cx) * 4;
    this.data[i] = c[0];
    this.data[i + 1] = c[1];
    this.data[i + 2] = c[2];
    this.data[i + 3] = 255;
  };

  // Filled rectangle, corners inclusive, origin-relative.
  Raster.prototype.fill = function (r, hex) {
    for (var y = r.y0; y <= r.y1; y++) for (var x = r.x0; x <= r.x1; x++) this.pixel(x, y, hex);
  };

  // Rectangle outline of the given thickness, drawn inside r.
  Raster.prototype.frame = function (r, thicknessPx, hex) {
    var t = thicknessPx - 1;
    this.fill({ x0: r.x0, y0: r.y0, x1: r.x1, y1: r.y0 + t }, hex);
    this.fill({ x0: r.x0, y0: r.y1 - t, x1: r.x1, y1: r.y1 }, hex);
    this.fill({ x0: r.x0, y0: r.y0, x1: r.x0 + t, y1: r.y1 }, hex);
    this.fill({ x0: r.x1 - t, y0: r.y0, x1: r.x1, y1: r.y1 }, hex);
  };

  // A grid of colour strings (null = leave the pixel) with its top-left at (x, y), each cell
  // scale x scale pixels; rows outside clipY0..clipY1 (when given) are skipped.
  Raster.prototype.blit = function (grid, x, y, scale, clipY0, clipY1) {
    var s = scale || 1;
    for (var row = 0; row < grid.length; row++) {
      for (var col = 0; col < grid[row].length; col++) {
        var hex = grid[row][col];
        if (!hex) continue;
        for (var dy = 0; dy < s; dy++) {
          var py = y + row * s + dy;
          if (clipY0 !== undefined && (py < clipY0 || py > clipY1)) continue;
          for (var dx = 0; dx < s; dx++) this.pixel(x + col * s + dx, py, hex);
        }
      }
    }
  };

  // Text in the pixel font with its top-left at (x, y).
  Raster.prototype.text = function (text, x, y, scale, hex) {
    var font = Practice.PixelFont;
    for (var i = 0; i < text.length; i++) {
      var rows = font.glyph(text.charAt(i));
      var grid = rows.map(function (row) {
        return row.split('').map(function (ch) { return ch === 'X' ? hex : null; });
      });
      this.blit(grid, x + i * font.advance(scale), y, scale);
    }
  };

  // Text centred horizontally on cx.
  Raster.prototype.centredText = function (text, cx, y, scale, hex) {
    var width = Practice.PixelFont.textWidth(text, scale);
    this.text(text, cx - Math.floor(width / 2), y, scale, hex);
  };

  Raster.prototype.present = function () {
    this.context.putImageData(this.image, 0, 0);
  };

  return Raster;
})();
