// The rules of the practice machine and its ground truth: bet, tokens, spins, pop-ups and
// every click by place. No drawing and no clock of its own: the page passes the time in.
'use strict';
var Practice = window.Practice || (window.Practice = {});

// A small seeded generator (mulberry32): the same seed and the same clicks give the same game.
Practice.SeededRandom = function (seed) {
  var state = (seed >>> 0) || 1;
  // Uniform in [0, 1).
  this.next = function () {
    state = (state + 0x6D2B79F5) >>> 0;
    var t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  // Uniform integer in [0, count).
  this.below = function (count) { return Math.floor(this.next() * count); };
};

Practice.Machine = (function () {
  var MAX_BET = 5;
  var MAX_TOKENS = 9999999;

  // Chance and payout (times the bet) of three of a kind, by symbol index.
  var PAY_TABLE = [
    { symbol: 0, chance: 0.12, multiplier: 1 },
    { symbol: 1, chance: 0.08, multiplier: 2 },
    { symbol: 2, chance: 0.04, multiplier: 5 },
    { symbol: 3, chance: 0.02, multiplier: 10 },
    { symbol: 4, chance: 0.006, multiplier: 20 },
    { symbol: 6, chance: 0.002, multiplier: 50 },
    { symbol: 5, chance: 0.001, multiplier: 100 },
  ];

  // options: startTokens, startBet, spinMs, popupRate (0..1), popupEvery (0 = by rate),
  // symbolCount; random: a Practice.SeededRandom.
  function Machine(options, random) {
    this.options = options;
    this.random = random;
    this.state = 'ready';
    this.tokens = Math.max(0, Math.min(MAX_TOKENS, options.startTokens));
    this.bet = Math.max(1, Math.min(MAX_BET, options.startBet));
    this.spins = 0;
    this.lastWin = 0;
    this.bestGain = 0;            // the most one spin won beyond its bet
    this.popupsShown = 0;
    this.popupsDismissed = 0;
    this.ignored = 0;
    this.clicks = { spin: 0, betOne: 0, betMax: 0, popup: 0, display: 0, elsewhere: 0 };
    this.spinStartedMs = 0;
    this.spinEndsMs = 0;
    this.pending = null;          // outcome of the running spin
    this.reelSymbols = [0, 1, 2]; // symbols on the pay line
  }

  // Three symbols that are not all the same.
  Machine.prototype.losingLine = function () {
    var count = this.options.symbolCount;
    var line = [this.random.below(count), this.random.below(count), this.random.below(count)];
    if (line[0] === line[1] && line[1] === line[2]) line[2] = (line[2] + 1) % count;
    return line;
  };

  Machine.prototype.drawOutcome = function () {
    var roll = this.random.next();
    for (var i = 0; i < PAY_TABLE.length; i++) {
      var row = PAY_TABLE[i];
      if (roll < row.chance) {
        return { win: this.bet * row.multiplier, line: [row.symbol, row.symbol, row.symbol] };
      }
      roll -= row.chance;
    }
    return { win: 0, line: this.losingLine() };
  };

  // A click on one of the places the page tells apart: 'spin', 'betOne', 'betMax', 'popup'
  // (the pop-up's button, only while one is shown), 'display' (the inert message display)
  // or 'elsewhere'. Returns true when the machine changed.
  Machine.prototype.click = function (place, nowMs) {
    this.clicks[place] += 1;
    if (this.state === 'popup') {
      if (place !== 'popup') { this.ignored += 1; return true; }
      this.popupsDismissed += 1;
      this.state = 'ready';
      return true;
    }
    if (this.state === 'spinning') { this.ignored += 1; return true; }
    if (place === 'betOne') {
      this.bet = this.bet % MAX_BET + 1;
    } else if (place === 'betMax') {
      this.bet = MAX_BET;
    } else if (place === 'spin') {
      if (this.tokens < this.bet) { this.ignored += 1; return true; }
      this.tokens -= this.bet;
      this.pending = this.drawOutcome();
      this.state = 'spinning';
      this.spinStartedMs = nowMs;
      this.spinEndsMs = nowMs + this.options.spinMs;
    }
    return true;
  };

  // Ends a spin whose time is up. Returns true when the machine changed.
  Machine.prototype.tick = function (nowMs) {
    if (this.state !== 'spinning' || nowMs < this.spinEndsMs) return false;
    this.tokens = Math.min(MAX_TOKENS, this.tokens + this.pending.win);
    this.lastWin = this.pending.win;
    // Clicks are ignored while spinning, so the bet now is the one the spin was paid with.
    this.bestGain = Math.max(this.bestGain, this.pending.win - this.bet);
    this.reelSymbols = this.pending.line;
    this.pending = null;
    this.spins += 1;
    if (this.popupDue()) {
      this.state = 'popup';
      this.popupsShown += 1;
    } else {
      this.state = 'ready';
    }
    return true;
  };

  // A pop-up follows a spin directly, so the machine never looks idle between the two.
  Machine.prototype.popupDue = function () {
    var roll = this.random.next();
    if (this.options.popupEvery > 0) return this.spins % this.options.popupEvery === 0;
    return roll < this.options.popupRate;
  };

  // Symbols on the pay line that the running spin will stop at, or that it stopped at.
  Machine.prototype.targetLine = function () {
    return this.pending ? this.pending.line : this.reelSymbols;
  };

  Machine.prototype.isReady = function () { return this.state === 'ready'; };

  return Machine;
})();
