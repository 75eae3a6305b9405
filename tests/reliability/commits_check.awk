# commits_check.awk TRACE...: checks a trace of committed store states (KRIMBLE_STORE_TRACE, one
# line per commit, "key=value" pairs) against what each of the game's transactions must hold, from
# one commit to the next. Prints one line per commit that breaks a rule and exits 1 if any does.
#   - a win or a skip raises level, toplamOyun and davaIndex by one together;
#   - davaIndex changes alone only to start the rotation over at 0; toplamOyun alone by one (a loss);
#   - a fee becomes unpaid only with the win that earns it, and stops being unpaid only with the
#     fee or five times the fee credited;
#   - coins go down only with an upgrade bought in the same commit, and up without paying a fee
#     only by the free coins, which are never offered while a fee is unpaid;
#   - an upgrade level only rises, by one;
#   - a tool is unlocked together with its selection.
# Keys never written read 0. A line that is empty or the same as the one before is no commit;
# several files are one sequence (the runs of a game one after another).
function parse(line, state,    n, i, pair, kv) {
  delete state
  n = split(line, pair, " ")
  for (i = 1; i <= n; i++) {
    split(pair[i], kv, "=")
    state[kv[1]] = kv[2] + 0
  }
}
function v(state, key) { return (key in state) ? state[key] : 0 }
function fail(why) {
  printf "%s:%d: %s\n    before: %s\n    after:  %s\n", FILENAME, FNR, why, previous, $0
  bad++
}
BEGIN { freeCoins = 300 }
$0 == "" { next }
{
  parse($0, now)
  if (!have || $0 == previous) { have = 1; previous = $0; next }
  parse(previous, before)
  dl = v(now, "level") - v(before, "level")
  dd = v(now, "davaIndex") - v(before, "davaIndex")
  dt = v(now, "toplamOyun") - v(before, "toplamOyun")
  dc = v(now, "coin") - v(before, "coin")
  ua = v(before, "unpaidFee")
  ub = v(now, "unpaidFee")
  if (dl != 0 && !(dl == 1 && dd == 1 && dt == 1)) fail("level rose by " dl " with davaIndex by " dd " and toplamOyun by " dt)
  if (dl == 0 && dd != 0 && v(now, "davaIndex") != 0) fail("davaIndex moved by " dd " without a finished case")
  if (dl == 0 && dt != 0 && dt != 1) fail("toplamOyun moved by " dt)
  if (ua == 0 && ub > 0 && dl != 1) fail("a fee of " ub " became unpaid without a win")
  if (ua > 0 && ub > 0 && ua != ub) fail("an unpaid fee of " ua " was replaced by " ub)
  if (ua > 0 && ub == 0 && dc != ua && dc != 5 * ua) fail("an unpaid fee of " ua " was cleared with " dc " coins credited")
  raised = 0
  n = split("furnishingindex decorindex tortureindex", lines, " ")
  for (i = 1; i <= n; i++) {
    d = v(now, lines[i]) - v(before, lines[i])
    if (d != 0 && d != 1) fail(lines[i] " moved by " d)
    if (d == 1) raised++
  }
  if (dc < 0 && raised != 1) fail(-dc " coins were spent with " raised " upgrades bought")
  # The free coins are offered on the menu, never on the result screen while a fee is unpaid.
  if (dc > 0 && ua > 0 && ub != 0) fail(dc " coins were credited while a fee of " ua " stayed unpaid")
  if (dc > 0 && ua == 0 && dc != freeCoins) fail(dc " coins came without a fee paid")
  for (key in now) {
    if (key !~ /^gunUnlocked[0-9]+$/ || v(before, key) != 0) continue
    tool = substr(key, 12) + 0
    if (v(now, "gunIndex") != tool) fail("tool " tool " was unlocked without being selected")
  }
  previous = $0
}
END { exit bad > 0 }
