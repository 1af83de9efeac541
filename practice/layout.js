// Where every part of the machine sits, in pixels relative to the game-area origin (the centre
// of the anchor edge). Nebulo reads fixed regions at fixed offsets from that origin; the
// comments give the region each part has to serve. Rectangles are inclusive: x0..x1, y0..y1.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Layout = (function () {
  function rect(x0, y0, x1, y1) { return { x0: x0, y0: y0, x1: x1, y1: y1 }; }

  return {
    // The canvas covers x -200..379, y -112..207 around the origin.
    canvas: { originX: 200, originY: 112, width: 580, height: 320 },

    cabinet: rect(-192, -106, 372, 200),
    marquee: rect(-176, -98, 356, -28),

    // Token counter. Nebulo reads the strip (-151, -6, -28, 10) for pure white digits 17 rows
    // high: the digits stand on the strip's top row, right-aligned, with black columns between
    // them and nothing else white in the strip.
    tokenDisplay: rect(-161, -13, -19, 17),
    tokenDigits: { top: -6, right: -30, gapPx: 2 },
    tokenLabel: { x: -161, y: 22 },

    // The anchor edge: seven columns by 23 rows with its centre on the origin.
    anchor: { x: -3, y: -11 },
    // The message display right of the edge: dark (212121) over (35, -8, 140, 10), framed in
    // orange FF9600 so that (20, 12, 30, 28) holds orange. A click at (90, 0), which Nebulo
    // makes whenever it sees the edge as a pop-up button, lands here and does nothing.
    messageDisplay: rect(4, -11, 180, 11),
    messageFrame: rect(-3, -15, 184, 15),
    // The fallback marker, centred on the origin, replaces the anchor in fallback mode.
    fallbackMarker: { x: -5, y: -4 },

    reels: rect(-158, 32, 213, 110),
    reelWidthPx: 116,
    reelPitchPx: 124,
    reelTop: 36,
    reelBottom: 106,
    symbolScale: 3,
    symbolPitchPx: 78,  // a stopped reel shows its one symbol on the pay line

    winDisplay: rect(-154, 118, -40, 146),

    // Bet shown as one small digit inside the strip (85, 128, 101, 136), digit top on the
    // strip's top row, black all around.
    betDisplay: rect(74, 120, 112, 144),
    betDigit: { x: 90, y: 128, cellWidthPx: 6 },
    betLabel: { x: 52, y: 129 },

    // Controls with their ready marks placed inside the regions Nebulo searches:
    // Bet One (244, 130, 271, 140), Bet Max (241, 153, 269, 163), spin (297, 126, 330, 140).
    // Click points: Bet One (246, 135), Bet Max (241, 160), spin (313, 134).
    betOneButton: rect(232, 124, 282, 146),
    betOneMark: { x: 254, y: 132 },
    betOneLabel: { x: 186, y: 132 },
    betMaxButton: rect(232, 150, 282, 172),
    betMaxMark: { x: 252, y: 155 },
    betMaxLabel: { x: 186, y: 157 },
    spinButton: rect(292, 118, 345, 150),
    spinMark: { x: 306, y: 128 },
    spinLabel: { x: 307, y: 154 },

    tray: rect(-176, 180, 356, 194),

    // A pop-up sits above the machine's own anchor, so that its button's anchor comes first in
    // reading order inside the pop-up search region (-82, -66, 216, 86). The button carries
    // its own anchor edge at `popupAnchor` (centre), a dark face and an orange frame; Nebulo
    // presses it at its anchor + (90, 0).
    popupPanel: rect(-80, -86, 214, -18),
    popupAnchor: { x: 50, y: -40 },
    popupButtonFace: rect(54, -51, 200, -29),
    popupButtonFrame: rect(47, -55, 204, -25),
  };
})();
