// The pictures Nebulo looks for, pixel for pixel: the game's anchor edge, the fallback marker,
// the three ready marks and the two digit fonts. They are drawn exactly as listed here.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Bitmaps = (function () {
  // Large token digits: X is FFFFFF, dot is 000000, 17 rows each.
  var largeDigits = {
    '0': [
      '...XXXXX...', '..XXXXXXX..', '.XXXXXXXXX.', '.XXX...XXX.', 'XXX.....XXX', 'XXX.....XXX',
      'XXX.....XXX', 'XXX.....XXX', 'XXX.....XXX', 'XXX.....XXX', 'XXX.....XXX', 'XXX.....XXX',
      'XXX.....XXX', '.XXX...XXX.', '.XXXXXXXXX.', '..XXXXXXX..', '...XXXXX...',
    ],
    '1': [
      '....XXX', '....XXX', '...XXXX', '.XXXXXX', 'XXXXXXX', 'XXX.XXX',
      'X...XXX', '....XXX', '....XXX', '....XXX', '....XXX', '....XXX',
      '....XXX', '....XXX', '....XXX', '....XXX', '....XXX',
    ],
    '2': [
      '...XXXXX...', '.XXXXXXXXX.', '.XXXXXXXXX.', 'XXXX...XXXX', 'XXX.....XXX', '........XXX',
      '........XXX', '.......XXX.', '......XXXX.', '.....XXXX..', '....XXXX...', '...XXXX....',
      '..XXXX.....', '.XXXX......', '.XXXXXXXXXX', 'XXXXXXXXXXX', 'XXXXXXXXXXX',
    ],
    '3': [
      '...XXXX....', '.XXXXXXXX..', '.XXXXXXXXX.', 'XXXX..XXXX.', 'XXX....XXX.', '.......XXX.',
      '......XXX..', '....XXXX...', '....XXXXX..', '.......XXX.', '........XXX', '........XXX',
      'XXX.....XXX', 'XXXX...XXXX', '.XXXXXXXXX.', '..XXXXXXX..', '...XXXXX...',
    ],
    '4': [
      '.......XXX..', '......XXXX..', '......XXXX..', '.....XXXXX..', '....XXXXXX..', '....XX.XXX..',
      '...XXX.XXX..', '..XXX..XXX..', '..XXX..XXX..', '.XXX...XXX..', 'XXX....XXX..', 'XXXXXXXXXXXX',
      'XXXXXXXXXXXX', 'XXXXXXXXXXXX', '.......XXX..', '.......XXX..', '.......XXX..',
    ],
    '5': [
      '..XXXXXXXX.', '..XXXXXXXX.', '.XXXXXXXXX.', '.XXX.......', '.XXX.......', '.XXXXXXX...',
      '.XXXXXXXX..', 'XXXXXXXXXX.', 'XXXX...XXXX', '........XXX', '........XXX', '........XXX',
      'XXX.....XXX', 'XXXX...XXX.', '.XXXXXXXXX.', '..XXXXXXX..', '...XXXXX...',
    ],
    '6': [
      '....XXXX...', '..XXXXXXXX.', '.XXXXXXXXX.', '.XXX...XXXX', 'XXX.....XXX', 'XXX........',
      'XXX.XXXX...', 'XXXXXXXXXX.', 'XXXXXXXXXX.', 'XXXX...XXXX', 'XXX.....XXX', 'XXX.....XXX',
      'XXX.....XXX', '.XXX...XXXX', '.XXXXXXXXX.', '..XXXXXXX..', '...XXXXX...',
    ],
    '7': [
      'XXXXXXXXXXX', 'XXXXXXXXXXX', 'XXXXXXXXXXX', '.......XXX.', '......XXX..', '.....XXX...',
      '.....XXX...', '....XXX....', '....XXX....', '....XX.....', '...XXX.....', '...XXX.....',
      '...XXX.....', '..XXX......', '..XXX......', '..XXX......', '..XXX......',
    ],
    '8': [
      '...XXXXX...', '.XXXXXXXXX.', '.XXXXXXXXX.', 'XXXX...XXXX', 'XXX.....XXX', 'XXX.....XXX',
      'XXXX...XXXX', '.XXXXXXXXX.', '..XXXXXXX..', '.XXXXXXXXX.', 'XXXX...XXXX', 'XXX.....XXX',
      'XXX.....XXX', 'XXXX...XXXX', '.XXXXXXXXX.', '.XXXXXXXXX.', '...XXXXX...',
    ],
    '9': [
      '...XXXXX...', '..XXXXXXX..', '.XXXXXXXXX.', 'XXXX...XXX.', 'XXX.....XXX', 'XXX.....XXX',
      'XXX.....XXX', 'XXXX...XXXX', '.XXXXXXXXXX', '.XXXXXXXXXX', '...XXXX.XXX', '........XXX',
      'XXX.....XXX', 'XXXX...XXX.', '.XXXXXXXXX.', '.XXXXXXXX..', '...XXXX....',
    ],
  };
  // Small bet digits: X is E3FFFF, dot is 000000, 9 rows each.
  var smallDigits = {
    '1': ['..XX', '.XXX', 'XXXX', 'X.XX', '..XX', '..XX', '..XX', '..XX', '..XX'],
    '2': ['.XXXX.', 'XX..XX', '....XX', '....XX', '...XX.', '..XX..', '.XX...', 'XX....', 'XXXXXX'],
    '3': ['.XXXX.', 'XX..XX', '....XX', '..XXX.', '....XX', '....XX', '....XX', 'XX..XX', '.XXXX.'],
    '4': ['...XX.', '..XXX.', '..XXX.', '.X.XX.', '.X.XX.', 'X..XX.', 'XXXXXX', '...XX.', '...XX.'],
    '5': ['.XXXXX', '.XX...', 'XX....', 'XXXXX.', 'XX..XX', '....XX', '....XX', 'XX..XX', '.XXXX.'],
  };
  // Ready mark of the spin control, 8 x 6.
  var spinReadyMark = [
    'C37B27 B26F1D B26F1D B26F1D AA7532 B78238 B78238 B78238',
    'AA7532 AA7532 AA7532 AA7532 AA7532 AA7532 996633 996633',
    'AA7532 996633 AA7532 996633 996633 996633 996633 996633',
    'AA7532 AA7532 AA7532 996633 AA7532 996633 AA7532 996633',
    'AA7532 996633 AA7532 996633 AA7532 996633 996633 996633',
    'AA7532 AA7532 AA7532 996633 AA7532 996633 AA7532 996633',
  ];
  // Ready mark of Bet One, a crop of its gold face, 8 x 6.
  var betOneReadyMark = [
    'CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933',
    'CC9933 A37E2A 8B7015 CC9933 6E561D 6E561D CC9933 CC9933',
    'CC9933 6E561D 1C1524 000000 1C1524 1C1524 1C1524 CC9933',
    'CC9933 6E561D 000000 6E561D CC9933 8B7015 000000 CC9933',
    'CC9933 6E561D 3B2F0E CC9933 CC9933 8B7015 000000 CC9933',
    'CC9933 6E561D 3B2F0E CC9933 CC9933 A37E2A 000000 A37E2A',
  ];
  // Ready mark of Bet Max, a crop of its gold face, 8 x 7.
  var betMaxReadyMark = [
    'CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933',
    'CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933 CC9933',
    'CC9933 CC9933 6E561D 6E561D 6E561D CC9933 CC9933 CC9933',
    'CC9933 A37E2A 3B2F0E 3B2F0E 1C1524 1C1524 CC9933 CC9933',
    'CC9933 CC9933 CC9933 CC9933 8B7015 000000 CC9933 CC9933',
    'CC9933 1C1524 000000 000000 000000 000000 CC9933 CC9933',
    '6E561D 1C1524 8B7015 8B7015 6E561D 000000 A37E2A CC9933',
  ];
  // Fallback marker, 10 x 9, centred on the game-area origin.
  var fallbackMarker = [
    'E96565 FF9999 FFCCCC FFE1E1 FFE1E1 FFE1E1 FFCCCC FF9999 E96565 E96565',
    'E96565 FF9999 FFCCCC FFCCCC FFEBFF FFE1E1 FFE1E1 FFCCCC FF9999 E96565',
    'E96565 E96565 FF9999 FF9999 FF9999 FF9999 E96565 E96565 CC3333 CC3333',
    'A51B17 A00213 990000 740101 740101 740101 740101 740101 740101 740101',
    '600212 4C0001 4C0001 4C0001 4C0001 4C0001 4C0001 4C0001 4C0001 4C0001',
    '4C0001 4C0001 4C0001 4C0001 600212 631318 631318 742E25 742E25 631318',
    '4E0625 581065 792D85 B471D0 F2A9FA FFCCFF FFCCFF F2A9FA F2A9FA B471D0',
    '6E1790 792D85 A55BB0 CC7EE0 F2A9FA FFEBFF FFEBFF FFCCFF F2A9FA A55BB0',
    '581065 792D85 A55BB0 CC7EE0 F2A9FA FFCCFF FFCCFF FFCCFF CC7EE0 B471D0',
  ];
  // Anchor edge, 7 x 23: two columns EE910C, then five columns of a yellow that darkens
  // row by row; its centre (3, 11) is the game-area origin.
  var anchorEdge = 'EE910C';
  var anchorYellows = [
    'FADD02', 'F9DC02', 'F8DA02', 'F8D902', 'F7D801', 'F6D701',
    'F5D601', 'F4D501', 'F3D301', 'F2D201', 'F1D101', 'F1D001',
    'F0CF01', 'EFCE01', 'EECD01', 'EDCB01', 'ECCA01', 'EBC901',
    'EBC801', 'EAC700', 'E9C600', 'E8C400', 'E7C300',
  ];

  function hexGrid(rows) {
    return rows.map(function (row) { return row.split(' '); });
  }

  // Rows of colour strings for a glyph written with X and dots.
  function glyphGrid(rows, on, off) {
    return rows.map(function (row) {
      return row.split('').map(function (ch) { return ch === 'X' ? on : off; });
    });
  }

  function anchorGrid() {
    return anchorYellows.map(function (yellow) {
      return [anchorEdge, anchorEdge, yellow, yellow, yellow, yellow, yellow];
    });
  }

  return {
    largeDigit: function (digit) { return glyphGrid(largeDigits[digit], 'FFFFFF', '000000'); },
    smallDigit: function (digit) { return glyphGrid(smallDigits[digit], 'E3FFFF', '000000'); },
    spinReadyMark: hexGrid(spinReadyMark),
    betOneReadyMark: hexGrid(betOneReadyMark),
    betMaxReadyMark: hexGrid(betMaxReadyMark),
    fallbackMarker: hexGrid(fallbackMarker),
    anchor: anchorGrid(),
  };
})();
