# kill_audit.awk -v finalCoin=C -v finalUnpaid=U -v finalLevel=L LEDGER: the exact coin audit of
# kill.sh over the autoplay bot's ledger (apps/common/autoplay.h) of every run on one store,
# killed ones included, and the store as the last kill left it.
#
# Each move of the coins the bot saw must be what its cause pays: the fee it collected, five times
# the fee, the free coins, an upgrade's price, or a fee a win left unpaid, paid at a start. A kill
# may land between a commit and the bot's line for it: then the next start (or the final store)
# finds the coins moved by exactly what the bot's last press was to do, or not at all. At the
# end, the coins are the first start's plus the fees and grants minus what was spent, and every
# case won was paid once: by collect, by five times the fee, at a start, or is still unpaid.
function value(key,    i, kv) {
  for (i = 1; i <= NF; i++) {
    if (split($i, kv, "=") == 2 && kv[1] == key) return kv[2] + 0
  }
  return ""
}
function fail(why) {
  printf "FAILED coin audit, ledger line %d: %s\n    %s\n", NR, why, $0
  bad++
}
function tally(cause, moved) {
  if (cause == "collect") { collects++; fees += moved }
  else if (cause == "x5") { fivefold++; fivefoldSum += moved }
  else if (cause == "freecoin") { frees++; freeSum += moved }
  else if (cause == "buy") { buys++; spent -= moved }
  else fail("no cause pays " moved " coins")
}
# Coins found at a start or in the final store against what the ledger says: equal, or moved by
# the one press whose outcome the kill cut off.
function reconcile(found, where,    gap) {
  gap = found - coins
  if (gap == 0) return
  if (pending != "" && gap == expect) {
    tally(pending, gap)
    cutOff++
    return
  }
  fail(where " found " found " coins where the ledger has " coins " (last press: " (pending == "" ? "none" : pending " " expect) ")")
}
$1 == "start" {
  if (!started) {
    started = 1
    firstCoins = coins = value("coin")
    firstLevel = value("level")
  } else {
    reconcile(value("coin"), "the next start")
  }
  coins = value("coin")
  pending = ""
  runs++
  next
}
$1 == "press" { pending = $2; expect = value("expect"); next }
$1 == "coins" {
  moved = $2 + 0
  cause = $4
  if (value("coin") != coins + moved) fail("the coins went from " coins " to " value("coin") " in a move of " moved)
  if (cause == "start") {
    if (value("unpaid") <= 0 || moved != value("unpaid")) fail("a start paid " moved " for an unpaid fee of " value("unpaid"))
    starts++
    fees += moved
  } else if (cause == pending && moved == expect) {
    tally(cause, moved)
  } else {
    fail("the coins moved by " moved " via " cause " (last press: " (pending == "" ? "none" : pending " " expect) ")")
  }
  coins = value("coin")
  pending = ""
  next
}
{ fail("not a ledger line") }
END {
  if (!started) { print "FAILED coin audit: the ledger is empty"; exit 1 }
  $0 = "(the store after the last kill)"
  reconcile(finalCoin, "the final store")
  total = firstCoins + fees + fivefoldSum + freeSum - spent
  if (total != finalCoin) fail("the sums give " total " coins, the store holds " finalCoin)
  wins = finalLevel - firstLevel
  paid = collects + fivefold + starts + (finalUnpaid > 0 ? 1 : 0)
  if (wins != paid) fail(wins " cases won but " paid " fees paid or owed")
  owed = finalUnpaid > 0 ? " (the last still unpaid: " finalUnpaid ")" : ""
  printf("coin audit over %d runs: %d at the first start + %d fees collected or paid at a start (%d) + %d five-fold (%d) + %d free coins (%d) - %d upgrades (%d) = %d, the store holds %d; %d cases won, each paid once%s; %d moves cut off by a kill\n", \
    runs, firstCoins, collects + starts, fees, fivefold, fivefoldSum, frees, freeSum, buys, spent, total, finalCoin, \
    wins, owed, cutOff)
  exit bad > 0
}
