// Draws the whole machine for one frame: cabinet, marquee, token counter, anchor edge and
// message display, reels, bet and win displays, the three controls and, when one is open,
// the pop-up. The parts Nebulo reads are drawn from Practice.Bitmaps at Practice.Layout.
'use strict';
var Practice = window.Practice || (window.Practice = {});

Practice.Painter = (function () {
  var L = Practice.Layout;
  var B = Practice.Bitmaps;
  var S = Practice.Symbols;

  var COLOURS = {
    page: '1D1027', cabinet: '5A1020', cabinetRim: 'B07A2A', cabinetShade: '3A0A14',
    marquee: '0A0A12', marqueeRim: '7A2A9A', title: 'FF4FA0', lightA: 'FF4FA0', lightB: '4FE0FF',
    displayRim: '8A5A1A', black: '000000', label: 'E8C890', labelDim: '7A6A50',
    frameOrange: 'FF9600', messageFace: '212121', messageText: '3CF0FF',
    fallbackEdge: 'C07010', reelFace: 'F4EEDC', reelShade: 'D8D0BC', payline: 'FF3040',
    winText: 'FF3040', goldRim: '8A6420', goldFace: 'CC9933', greyRim: '4A4A4A',
    greyFace: '8C8C8C', spinRim: '6B4423', spinFace: '996633', spinGreyRim: '3A3A3A',
    spinGreyFace: '5E5E5E', popupFace: '1A0A30', popupRim: 'C040FF', popupText: 'FFE0F8',
    collect: '5CFF7A',
  };

  // Symbol order on each reel's strip.
  var REEL_STRIPS = [[0, 1, 2, 3, 4, 5, 6], [3, 0, 5, 1, 6, 2, 4], [5, 2, 0, 4, 1, 6, 3]];
  var REEL_STOP_FRACTIONS = [0.55, 0.75, 0.95];
  var REEL_SPEED_SYMBOLS_PER_MS = 0.018;

  function shrink(r, byPx) {
    return { x0: r.x0 + byPx, y0: r.y0 + byPx, x1: r.x1 - byPx, y1: r.y1 - byPx };
  }

  function drawCabinet(raster) {
    var c = L.canvas;
    raster.fill({ x0: -c.originX, y0: -c.originY, x1: c.width - c.originX - 1,
                  y1: c.height - c.originY - 1 }, COLOURS.page);
    raster.fill(L.cabinet, COLOURS.cabinet);
    raster.frame(L.cabinet, 3, COLOURS.cabinetRim);
    raster.fill(L.tray, COLOURS.cabinetShade);
    raster.fill({ x0: L.tray.x0, y0: L.tray.y0, x1: L.tray.x1, y1: L.tray.y0 + 1 }, COLOURS.cabinetRim);
  }

  function drawMarquee(raster) {
    var m = L.marquee;
    raster.fill(m, COLOURS.marquee);
    raster.frame(m, 3, COLOURS.marqueeRim);
    for (var x = m.x0 + 8, i = 0; x < m.x1 - 6; x += 12, i++) {
      var hex = i % 2 ? COLOURS.lightA : COLOURS.lightB;
      raster.fill({ x0: x, y0: m.y0 + 6, x1: x + 2, y1: m.y0 + 8 }, hex);
      raster.fill({ x0: x, y0: m.y1 - 8, x1: x + 2, y1: m.y1 - 6 }, hex);
    }
    raster.centredText('ZEMBRA PRACTICE', Math.floor((m.x0 + m.x1) / 2), m.y0 + 25, 3, COLOURS.title);
  }

  // Token count right-aligned in large digits, one gap of black between digits.
  function drawTokens(raster, tokens) {
    var d = L.tokenDisplay;
    raster.fill(shrink(d, -3), COLOURS.displayRim);
    raster.fill(d, COLOURS.black);
    var text = String(tokens);
    var right = L.tokenDigits.right;
    for (var i = text.length - 1; i >= 0; i--) {
      var grid = B.largeDigit(text.charAt(i));
      var width = grid[0].length;
      raster.blit(grid, right - width + 1, L.tokenDigits.top);
      right -= width + L.tokenDigits.gapPx;
    }
    raster.text('TOKENS', L.tokenLabel.x, L.tokenLabel.y, 1, COLOURS.label);
  }

  function drawAnchorEdge(raster, at) {
    raster.blit(B.anchor, at.x, at.y);
  }

  function drawMessageDisplay(raster, message, markerMode) {
    raster.fill(L.messageFrame, COLOURS.frameOrange);
    raster.fill(L.messageDisplay, COLOURS.messageFace);
    if (markerMode === 'fallback') {
      raster.fill({ x0: L.anchor.x, y0: L.anchor.y, x1: L.anchor.x + 1, y1: L.anchor.y + 22 }, 'EE910C');
      raster.fill({ x0: L.anchor.x + 2, y0: L.anchor.y, x1: L.anchor.x + 6, y1: L.anchor.y + 22 },
                  COLOURS.fallbackEdge);
      raster.blit(B.fallbackMarker, L.fallbackMarker.x, L.fallbackMarker.y);
    } else {
      drawAnchorEdge(raster, L.anchor);
    }
    var mid = Math.floor((L.messageDisplay.x0 + L.messageDisplay.x1) / 2);
    raster.centredText(message, mid, -3, 1, COLOURS.messageText);
  }

  // Reel positions (in symbols along each strip) for the frame at spin time elapsedMs.
  function reelPositions(machine, view) {
    var line = machine.targetLine();
    var positions = [];
    for (var i = 0; i < 3; i++) {
      var strip = REEL_STRIPS[i];
      var settled = strip.indexOf(machine.state === 'spinning' && !view.animate
        ? machine.reelSymbols[i] : line[i]);
      var position = settled;
      if (machine.state === 'spinning' && view.animate) {
        var stopMs = machine.options.spinMs * REEL_STOP_FRACTIONS[i];
        var elapsedMs = view.nowMs - machine.spinStartedMs;
        if (elapsedMs < stopMs) position = settled + REEL_SPEED_SYMBOLS_PER_MS * (stopMs - elapsedMs);
      }
      positions.push(position);
    }
    return positions;
  }

  function drawReels(raster, machine, view) {
    raster.fill(L.reels, COLOURS.cabinetShade);
    var positions = reelPositions(machine, view);
    var payY = Math.floor((L.reelTop + L.reelBottom) / 2);
    var symbolPx = S.SIZE_PX * L.symbolScale;
    for (var i = 0; i < 3; i++) {
      var x0 = L.reels.x0 + 4 + i * L.reelPitchPx;
      raster.fill({ x0: x0, y0: L.reelTop, x1: x0 + L.reelWidthPx - 1, y1: L.reelBottom }, COLOURS.reelFace);
      raster.fill({ x0: x0, y0: L.reelTop, x1: x0 + L.reelWidthPx - 1, y1: L.reelTop + 3 }, COLOURS.reelShade);
      raster.fill({ x0: x0, y0: L.reelBottom - 3, x1: x0 + L.reelWidthPx - 1, y1: L.reelBottom }, COLOURS.reelShade);
      var strip = REEL_STRIPS[i];
      var count = strip.length;
      for (var j = 0; j < count; j++) {
        var offset = j - positions[i];
        offset -= count * Math.round(offset / count);  // nearest copy of the strip
        var centreY = payY + Math.round(offset * L.symbolPitchPx);
        var top = centreY - symbolPx / 2;
        if (top > L.reelBottom || top + symbolPx < L.reelTop) continue;
        raster.blit(S.all[strip[j]].pixels, x0 + (L.reelWidthPx - symbolPx) / 2, top,
                    L.symbolScale, L.reelTop, L.reelBottom);
      }
    }
    raster.fill({ x0: L.reels.x0, y0: payY - 2, x1: L.reels.x0 + 2, y1: payY + 2 }, COLOURS.payline);
    raster.fill({ x0: L.reels.x1 - 2, y0: payY - 2, x1: L.reels.x1, y1: payY + 2 }, COLOURS.payline);
  }

  function drawWin(raster, machine) {
    var d = L.winDisplay;
    raster.fill(shrink(d, -2), COLOURS.displayRim);
    raster.fill(d, COLOURS.black);
    raster.text('WIN', d.x0 + 5, d.y0 + 11, 1, COLOURS.labelDim);
    var amount = String(machine.lastWin);
    var width = Practice.PixelFont.textWidth(amount, 2);
    raster.text(amount, d.x1 - 5 - width + 1, d.y0 + 8, 2, COLOURS.winText);
  }

  function drawBet(raster, machine) {
    var d = L.betDisplay;
    raster.fill(shrink(d, -2), COLOURS.displayRim);
    raster.fill(d, COLOURS.black);
    var grid = B.smallDigit(String(machine.bet));
    var x = L.betDigit.x + Math.floor((L.betDigit.cellWidthPx - grid[0].length) / 2);
    raster.blit(grid, x, L.betDigit.y);
    raster.text('BET', L.betLabel.x, L.betLabel.y, 1, COLOURS.label);
  }

  function drawButton(raster, r, ready, rim, face, greyRim, greyFace) {
    raster.fill(r, ready ? rim : greyRim);
    raster.fill(shrink(r, 2), ready ? face : greyFace);
  }

  function drawControls(raster, machine) {
    var ready = machine.isReady();
    drawButton(raster, L.betOneButton, ready, COLOURS.goldRim, COLOURS.goldFace, COLOURS.greyRim, COLOURS.greyFace);
    drawButton(raster, L.betMaxButton, ready, COLOURS.goldRim, COLOURS.goldFace, COLOURS.greyRim, COLOURS.greyFace);
    drawButton(raster, L.spinButton, ready, COLOURS.spinRim, COLOURS.spinFace, COLOURS.spinGreyRim, COLOURS.spinGreyFace);
    if (ready) {
      raster.blit(B.betOneReadyMark, L.betOneMark.x, L.betOneMark.y);
      raster.blit(B.betMaxReadyMark, L.betMaxMark.x, L.betMaxMark.y);
      raster.blit(B.spinReadyMark, L.spinMark.x, L.spinMark.y);
    }
    var label = ready ? COLOURS.label : COLOURS.labelDim;
    raster.text('BET ONE', L.betOneLabel.x, L.betOneLabel.y, 1, label);
    raster.text('BET MAX', L.betMaxLabel.x, L.betMaxLabel.y, 1, label);
    raster.text('SPIN', L.spinLabel.x, L.spinLabel.y, 1, label);
  }

  function drawPopup(raster) {
    var p = L.popupPanel;
    raster.fill(p, COLOURS.popupFace);
    raster.frame(p, 3, COLOURS.popupRim);
    raster.text('BONUS', p.x0 + 10, p.y0 + 20, 2, COLOURS.popupText);
    raster.text('ROUND!', p.x0 + 10, p.y0 + 40, 2, COLOURS.popupText);
    raster.fill(L.popupButtonFrame, COLOURS.frameOrange);
    raster.fill(L.popupButtonFace, COLOURS.black);
    drawAnchorEdge(raster, { x: L.popupAnchor.x - 3, y: L.popupAnchor.y - 11 });
    var f = L.popupButtonFace;
    raster.centredText('COLLECT', Math.floor((f.x0 + f.x1) / 2) + 4, L.popupAnchor.y - 6, 2, COLOURS.collect);
  }

  function messageFor(machine) {
    if (machine.state === 'spinning') return 'GOOD LUCK';
    if (machine.state === 'popup') return 'BONUS!';
    if (machine.lastWin > 0) return 'WIN ' + machine.lastWin;
    return 'PRESS SPIN';
  }

  // view: { nowMs, animate, markerMode: 'anchor' | 'fallback' }.
  function draw(raster, machine, view) {
    drawCabinet(raster);
    drawMarquee(raster);
    drawTokens(raster, machine.tokens);
    drawMessageDisplay(raster, messageFor(machine), view.markerMode);
    drawReels(raster, machine, view);
    drawWin(raster, machine);
    drawBet(raster, machine);
    drawControls(raster, machine);
    if (machine.state === 'popup') drawPopup(raster);
    raster.present();
  }

  return { draw: draw, symbolCount: S.all.length };
})();
