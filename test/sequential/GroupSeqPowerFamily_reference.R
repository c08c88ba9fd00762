# The two-sided power family (Pampallona and Tsiatis) on its two-sided region, solved independently
# of the program. Analyses at the fractions t_k (t_K = 1), shape D: upper boundaries
# b_k = min(C1 t_k^(D - 1/2), 10), inner boundaries a_k = (C1 + C2) sqrt(t_k) - C2 t_k^(D - 1/2)
# (none where that is 0 or below), a_K = b_K. The trial rejects H0 where |Z_k| >= b_k, stops for
# H0 where |Z_k| < a_k and goes on where a_k < |Z_k| < b_k (in [-b_k, b_k] where there is no
# a_k). C1 and C2 make it reject H0 with alpha when E Z_k = 0 and stop for H0 with beta when
# E Z_k = (C1 + C2) sqrt(t_k), the drift at which the boundaries meet.
# Probabilities by the recursion of Armitage, McPherson and Rowe on the score scale
# S_k = Z_k sqrt(t_k) (independent increments), Simpson's rule on m points of each continuation
# interval; C1 by uniroot() of the level for each C2, C2 by uniroot() of the acceptance. With
# mvtnorm installed (Debian r-cran-mvtnorm), `check` recomputes the probabilities at the
# constants found as sums of rectangle probabilities of (Z_1, ..., Z_k), corr sqrt(t_i / t_j),
# by Miwa's algorithm: the same digits.
#   Rscript test/sequential/GroupSeqPowerFamily_reference.R [m] [check or -] [cases, e.g. 1,3]
# (about a minute a case at m = 1001, several with the check; the output at m = 1001 is below;
# the first two cases at m = 2001 give the same digits.)
bnds <- function(C1, C2, t, D) {
  K <- length(t)
  b <- pmin(C1 * t^(D - 0.5), 10)
  a <- (C1 + C2) * sqrt(t) - C2 * t^(D - 0.5)
  a <- ifelse(a <= 0, NA, pmin(a, b)); a[K] <- b[K]
  list(a = a, b = b)
}
simp <- function(lo, hi, m) { x <- seq(lo, hi, length.out = m); h <- (hi - lo) / (m - 1)
  w <- rep(c(2, 4), length.out = m); w[1] <- w[m] <- 1; list(x = x, w = w * h / 3) }
between <- function(lo, hi, mu, s) ifelse(lo - mu > 0, pnorm((mu - lo) / s) - pnorm((mu - hi) / s),
                                          pnorm((hi - mu) / s) - pnorm((lo - mu) / s))
# Per analysis: the probabilities of rejecting H0 (either side) and of stopping for it.
stops <- function(a, b, t, theta, m) {
  K <- length(t); rej <- acc <- numeric(K)
  go <- function(k) { s <- sqrt(t[k])
    if (is.na(a[k])) list(c(-b[k], b[k]) * s) else list(c(-b[k], -a[k]) * s, c(a[k], b[k]) * s) }
  s1 <- sqrt(t[1])
  rej[1] <- pnorm(theta * s1 - b[1]) + pnorm(-b[1] - theta * s1)
  acc[1] <- if (is.na(a[1])) 0 else between(-a[1], a[1], theta * s1, 1)
  x <- c(); f <- c()
  for (iv in go(1)) { g <- simp(iv[1], iv[2], m)
    x <- c(x, g$x); f <- c(f, g$w * dnorm(g$x, theta * t[1], s1)) }
  for (k in 2:K) {
    dt <- t[k] - t[k - 1]; sd <- sqrt(dt); mu <- x + theta * dt; s <- sqrt(t[k])
    rej[k] <- sum(f * (pnorm((mu - b[k] * s) / sd) + pnorm((-b[k] * s - mu) / sd)))
    if (!is.na(a[k])) acc[k] <- sum(f * between(-a[k] * s, a[k] * s, mu, sd))
    if (k == K) break
    y <- c(); g2 <- c()
    for (iv in go(k)) { g <- simp(iv[1], iv[2], m)
      dens <- as.vector(dnorm(outer(g$x, mu, "-") / sd) %*% f) / sd
      y <- c(y, g$x); g2 <- c(g2, g$w * dens) }
    x <- y; f <- g2
  }
  list(rej = rej, acc = acc)
}
stopsMiwa <- function(a, b, t, theta) {
  library(mvtnorm)
  K <- length(t); S <- outer(t, t, function(x, y) sqrt(pmin(x, y) / pmax(x, y)))
  mu <- theta * sqrt(t); rej <- acc <- numeric(K)
  for (k in 1:K) {
    ch <- lapply(seq_len(k - 1), function(j)
      if (is.na(a[j])) list(c(-b[j], b[j])) else list(c(-b[j], -a[j]), c(a[j], b[j])))
    grid <- if (k > 1) expand.grid(lapply(ch, seq_along)) else data.frame(x = 1)
    for (r in seq_len(nrow(grid))) {
      lo <- hi <- numeric(k)
      if (k > 1) for (j in 1:(k - 1)) { iv <- ch[[j]][[grid[r, j]]]; lo[j] <- iv[1]; hi[j] <- iv[2] }
      p <- function(l, h) { lo[k] <- max(l, -30); hi[k] <- min(h, 30)
        as.numeric(pmvnorm(lower = lo, upper = hi, mean = mu[1:k], sigma = S[1:k, 1:k, drop = FALSE],
                           algorithm = Miwa(steps = 4096))) }
      rej[k] <- rej[k] + p(b[k], Inf) + p(-Inf, -b[k])
      if (!is.na(a[k])) acc[k] <- acc[k] + p(-a[k], a[k])
    }
  }
  list(rej = rej, acc = acc)
}
design <- function(t, D, alpha, power, m) {
  C1of <- function(C2) uniroot(function(C1) { B <- bnds(C1, C2, t, D)
    sum(stops(B$a, B$b, t, 0, m)$rej) - alpha }, c(1.5, 3.5), tol = 1e-13)$root
  g <- function(C2) { C1 <- C1of(C2); B <- bnds(C1, C2, t, D)
    sum(stops(B$a, B$b, t, C1 + C2, m)$acc) - (1 - power) }
  C2 <- uniroot(g, c(0.3, 2), tol = 1e-12)$root
  C1 <- C1of(C2); B <- bnds(C1, C2, t, D)
  list(t = t, C1 = C1, C2 = C2, B = B, h0 = stops(B$a, B$b, t, 0, m), h1 = stops(B$a, B$b, t, C1 + C2, m))
}
P <- function(l, T, A = 2) 1 - (exp(-l * (T - A)) - exp(-l * T)) / (l * A)
args <- commandArgs(TRUE)
m <- if (length(args) >= 1) as.integer(args[1]) else 1001
check <- length(args) >= 2 && args[2] == "check"
cases <- list(
  list("K 3, shape 0, 0.05 / 0.8, at 0.333 and 0.667", c(.333, .667, 1), 0, .05, .8),
  list("K 3, shape 0, 0.05 / 0.8, at 1/3 and 2/3", (1:3) / 3, 0, .05, .8),
  list("K 4, shape 0.25, 0.05 / 0.8", (1:4) / 4, .25, .05, .8),
  list("K 3, shape 0.25, 0.05 / 0.9, at 0.333 and 0.667", c(.333, .667, 1), .25, .05, .9),
  list("K 3, shape 0.25, 0.05 / 0.9, at 1/3 and 2/3", (1:3) / 3, .25, .05, .9),
  list("K 3, shape 0, 0.025 / 0.8, at 0.333 and 0.667", c(.333, .667, 1), 0, .025, .8),
  list("K 3, shape 0, 0.025 / 0.8, at 1/3 and 2/3", (1:3) / 3, 0, .025, .8),
  list("K 4, shape 0.2, 0.05 / 0.8", (1:4) / 4, .2, .05, .8),
  list("K 5, shape 0.3, 0.05 / 0.8", (1:5) / 5, .3, .05, .8))
sel <- if (length(args) >= 3) as.integer(strsplit(args[3], ",")[[1]]) else seq_along(cases)
for (c in cases[sel]) {
  s <- design(c[[2]], c[[3]], c[[4]], c[[5]], m)
  e <- s$C1 + s$C2
  cat(sprintf("%s (m = %d): C1 %.9f C2 %.9f drift C1 + C2 %.9f\n", c[[1]], m, s$C1, s$C2, e))
  cat("  b", sprintf("%.7f", s$B$b), " a", sprintf("%.7f", s$B$a), "\n")
  cat("  H0 reject", sprintf("%.9f", s$h0$rej), "accept", sprintf("%.9f", s$h0$acc), "\n")
  cat("  H1 reject", sprintf("%.9f", s$h1$rej), "accept", sprintf("%.9f", s$h1$acc), "\n")
  cat(sprintf("  sizes: one mean 0.5 sd 1: %.9f; two means 0.3 / 0.5 sd 1: %.9f / %.9f\n", (e / .5)^2, 2 * (e / .3)^2, 2 * (e / .5)^2))
  cat(sprintf("  proportions 0.5, 0.8: %.9f; log-rank medians 1, 1.5, accrual 2, study 5: %.9f\n", e^2 * .41 / .09,
      e^2 * (1 / P(log(2), 5) + 1 / P(log(2) / 1.5, 5)) / log(1.5)^2))
  if (check) { q <- stopsMiwa(s$B$a, s$B$b, s$t, 0); r <- stopsMiwa(s$B$a, s$B$b, s$t, e)
    cat("  mvtnorm: H0 reject", sprintf("%.9f", sum(q$rej)), "H1 accept", sprintf("%.9f", sum(r$acc)), "\n") }
}
# K 3, shape 0, 0.05 / 0.8, at 0.333 and 0.667 (m = 1001): C1 1.949704818 C2 0.954591680 drift C1 + C2 2.904296498
#   b 3.3786776 2.3872942 1.9497048  a 0.0217291 1.2031018 1.9497048
#   H0 reject 0.000728354 0.016524627 0.032747019 accept 0.017335986 0.755250529 0.177413486
#   H1 reject 0.044310474 0.450412719 0.305276807 accept 0.004257100 0.118888996 0.076853904
#   sizes: one mean 0.5 sd 1: 33.739752588; two means 0.3 / 0.5 sd 1: 187.443069935 / 67.479505177
#   proportions 0.5, 0.8: 38.425829337; log-rank medians 1, 1.5, accrual 2, study 5: 116.337967763
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.200000000
# K 3, shape 0, 0.05 / 0.8, at 1/3 and 2/3 (m = 1001): C1 1.949610787 C2 0.954892244 drift C1 + C2 2.904503031
#   b 3.3768249 2.3877758 1.9496108  a 0.0229937 1.2020174 1.9496108
#   H0 reject 0.000733277 0.016498742 0.032767981 accept 0.018344721 0.753912822 0.177742457
#   H1 reject 0.044574207 0.449787363 0.305638429 accept 0.004497702 0.118630487 0.076871811
#   sizes: one mean 0.5 sd 1: 33.744551425; two means 0.3 / 0.5 sd 1: 187.469730141 / 67.489102851
#   proportions 0.5, 0.8: 38.431294679; log-rank medians 1, 1.5, accrual 2, study 5: 116.354514622
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.200000000
# K 4, shape 0.25, 0.05 / 0.8 (m = 1001): C1 2.034314159 C2 1.059267789 drift C1 + C2 3.093581948
#   b 2.8769547 2.4192209 2.1860128 2.0343142  a 0.0487601 0.9278040 1.5408632 2.0343142
#   H0 reject 0.004015333 0.013915647 0.019037506 0.013031515 accept 0.038889521 0.614833283 0.239154583 0.057122613
#   H1 reject 0.091737021 0.324069672 0.277718173 0.106475134 accept 0.011768086 0.098177714 0.057729968 0.032324233
#   sizes: one mean 0.5 sd 1: 38.280997078; two means 0.3 / 0.5 sd 1: 212.672205988 / 76.561994156
#   proportions 0.5, 0.8: 43.597802227; log-rank medians 1, 1.5, accrual 2, study 5: 131.996623043
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.200000000
# K 3, shape 0.25, 0.05 / 0.9, at 0.333 and 0.667 (m = 1001): C1 2.036644742 C2 1.421947681 drift C1 + C2 3.458592423
#   b 2.6810457 2.2536363 2.0366447  a 0.1239641 1.2511876 2.0366447
#   H0 reject 0.007339249 0.020980552 0.021680199 accept 0.098656282 0.697268033 0.154075685
#   H1 reject 0.246602392 0.474596414 0.178801194 accept 0.013601124 0.052141485 0.034257391
#   sizes: one mean 0.5 sd 1: 47.847446186; two means 0.3 / 0.5 sd 1: 265.819145479 / 95.694892372
#   proportions 0.5, 0.8: 54.492924823; log-rank medians 1, 1.5, accrual 2, study 5: 164.982675477
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.100000000
# K 3, shape 0.25, 0.05 / 0.9, at 1/3 and 2/3 (m = 1001): C1 2.036630307 C2 1.422230129 drift C1 + C2 3.458860436
#   b 2.6803562 2.2539019 2.0366303  a 0.1252139 1.2501914 2.0366303
#   H0 reject 0.007354385 0.020954301 0.021691314 accept 0.099645779 0.695998649 0.154355572
#   H1 reject 0.247184130 0.473782639 0.179033231 accept 0.013708918 0.052031262 0.034259820
#   sizes: one mean 0.5 sd 1: 47.854862074; two means 0.3 / 0.5 sd 1: 265.860344856 / 95.709724148
#   proportions 0.5, 0.8: 54.501370695; log-rank medians 1, 1.5, accrual 2, study 5: 165.008246184
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.100000000
# K 3, shape 0, 0.025 / 0.8, at 0.333 and 0.667 (m = 1001): C1 2.214510028 C2 0.978790192 drift C1 + C2 3.193300221
#   b 3.8375631 2.7115320 2.2145100  a 0.1465680 1.4095018 2.2145100
#   H0 reject 0.000124261 0.006608461 0.018267278 accept 0.116527025 0.730279750 0.128193225
#   H1 reject 0.023030585 0.435580798 0.341388617 accept 0.021593422 0.103400950 0.075005627
#   sizes: one mean 0.5 sd 1: 40.788665203; two means 0.3 / 0.5 sd 1: 226.603695573 / 81.577330406
#   proportions 0.5, 0.8: 46.453757592; log-rank medians 1, 1.5, accrual 2, study 5: 140.643308070
#   mvtnorm: H0 reject 0.025000000 H1 accept 0.200000000
# K 3, shape 0, 0.025 / 0.8, at 1/3 and 2/3 (m = 1001): C1 2.214436373 C2 0.978971166 drift C1 + C2 3.193407539
#   b 3.8355163 2.7121196 2.2144364  a 0.1480869 1.4084164 2.2144364
#   H0 reject 0.000125301 0.006596022 0.018278678 accept 0.117725815 0.728819298 0.128454886
#   H1 reject 0.023196422 0.434963538 0.341840040 accept 0.021781780 0.103183005 0.075035215
#   sizes: one mean 0.5 sd 1: 40.791406846; two means 0.3 / 0.5 sd 1: 226.618926925 / 81.582813693
#   proportions 0.5, 0.8: 46.456880020; log-rank medians 1, 1.5, accrual 2, study 5: 140.652761525
#   mvtnorm: H0 reject 0.025000000 H1 accept 0.200000000
# K 4, shape 0.2, 0.05 / 0.8 (m = 1001): C1 2.010748007 C2 1.032914605 drift C1 + C2 3.043662612
#   b 3.0477241 2.4755212 2.1919935 2.0107480  a NA 0.8805274 1.5098693 2.0107480
#   H0 reject 0.002305816 0.012308984 0.020033591 0.015351609 accept 0.000000000 0.621377115 0.263528200 0.065094685
#   H1 reject 0.063520731 0.314684512 0.299955912 0.121838844 accept 0.000000000 0.100523025 0.062554348 0.036922627
#   sizes: one mean 0.5 sd 1: 37.055528387; two means 0.3 / 0.5 sd 1: 205.864046594 / 74.111056774
#   proportions 0.5, 0.8: 42.202129552; log-rank medians 1, 1.5, accrual 2, study 5: 127.771087106
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.200000000
# K 5, shape 0.3, 0.05 / 0.8 (m = 1001): C1 2.083806083 C2 1.103094602 drift C1 + C2 3.186900684
#   b 2.8750891 2.5029104 2.3079535 2.1789101 2.0838061  a NA 0.6906191 1.2468122 1.6970113 2.0838061
#   H0 reject 0.004039135 0.010872148 0.014447942 0.013555671 0.007085104 accept 0.000000000 0.510127937 0.305247918 0.107510236 0.027113909
#   H1 reject 0.073556787 0.248976781 0.260440393 0.162708680 0.054317359 accept 0.000000000 0.089176618 0.055090119 0.037238905 0.018494358
#   sizes: one mean 0.5 sd 1: 40.625343888; two means 0.3 / 0.5 sd 1: 225.696354936 / 81.250687777
#   proportions 0.5, 0.8: 46.267752762; log-rank medians 1, 1.5, accrual 2, study 5: 140.080160199
#   mvtnorm: H0 reject 0.050000000 H1 accept 0.200000000
