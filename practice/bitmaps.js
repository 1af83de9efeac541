// The pictures Nebulo looks for, pixel for pixel: the game's anchor edge, the fallback marker,
// the three ready marks and the two digit fonts. They come from the program's own reference
// table (reference-bitmaps.js, generated from res/reference-bitmaps.txt) and are drawn exactly.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Bitmaps = (function () {
  // Reads the table: "bitmap <id> <w>x<h> <name> [<symbol>=<RRGGBB> ...]" then <h> rows, either
  // <w> RRGGBB colours or one word of <w> symbols. Text after '#' is a comment.
  function parseTable(text) {
    var bitmaps = {};
    var current = null;
    text.split('\n').forEach(function (raw) {
      var line = raw.replace(/#.*/, '').trim();
      if (line === '') return;
      var words = line.split(/\s+/);
      if (words[0] === 'bitmap') {
        var symbols = {};
        words.slice(4).forEach(function (word) {
          var eq = word.indexOf('=');
          symbols[word.slice(0, eq)] = word.slice(eq + 1);
        });
        current = { symbols: symbols, hasSymbols: words.length > 4, rows: [] };
        bitmaps[words[1]] = current;
      } else if (current !== null) {
        current.rows.push(current.hasSymbols
          ? words[0].split('').map(function (ch) { return current.symbols[ch]; })
          : words);
      }
    });
    return bitmaps;
  }

  var table = parseTable(Practice.referenceBitmapText);
  // Rows of RRGGBB strings, top row first.
  function grid(id) { return table[String(id)].rows; }

  // The ids of the digit pictures, by digit.
  var largeDigitIds = { 0: 174, 1: 175, 2: 176, 3: 177, 4: 173, 5: 179, 6: 180, 7: 181, 8: 182, 9: 178 };
  var smallDigitIds = { 1: 169, 2: 170, 3: 171, 4: 172, 5: 168 };

  return {
    largeDigit: function (digit) { return grid(largeDigitIds[digit]); },
    smallDigit: function (digit) { return grid(smallDigitIds[digit]); },
    spinReadyMark: grid(165),
    betOneReadyMark: grid(166),
    betMaxReadyMark: grid(167),
    fallbackMarker: grid(157),
    // The anchor edge whose centre (3, 11) is the game-area origin.
    anchor: grid(998),
  };
})();
