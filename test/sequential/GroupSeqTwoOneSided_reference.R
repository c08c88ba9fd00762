# Two one-sided tests run as one group-sequential trial, with the true difference at an
# equivalence limit: the probabilities under H0 of stopping at each analysis, rejecting H0 (both
# tests reject) or accepting it (either test stops for H0), and the average size. Exact rectangle
# probabilities of the joint standardised statistics (mvtnorm, Miwa's algorithm), checked by a
# simulation of the trial. The values of GroupSeqProgram_test.cpp's
# TwoOneSidedTestsShowTheirTrialUnderH0.
#
# Model: at analysis k (information fraction t_k) the test of the lower limit has the statistic
# Z_L,k, of the upper limit Z_U,k = W_k - Z_L,k with W_k = (thetaL / seL + thetaU / seU) sqrt(t_k),
# thetaL and thetaU the distances of the true difference from the limits, seL and seU each test's
# final standard error; Z_L,k has the drift thetaL / seL sqrt(t_k) and corr(Z_L,j, Z_L,k) =
# sqrt(t_j / t_k). The trial rejects H0 where both exceed b_k (b_k < Z_L,k < W_k - b_k) and stops
# for H0 where either lies at or below a_k. A boundary that half the range cannot reach in the
# design's standard errors of the analysis (width sqrt(t_k) / (2 se) < b_k) rejects nothing.
library(mvtnorm)
alg <- Miwa(steps = 4096)
t <- c(0.333, 0.667, 1)  # the interim table's defaults for two interim analyses
K <- length(t)
R <- outer(1:K, 1:K, function(i, j) sqrt(pmin(t[i], t[j]) / pmax(t[i], t[j])))
pm <- function(lo, hi) {
  # A dimension over the whole line is left out: the others' margin is theirs alone.
  keep <- which(!(is.infinite(lo) & is.infinite(hi)))
  if (length(keep) == 0) return(1)
  if (length(keep) == 1) return(pnorm(hi[keep]) - pnorm(lo[keep]))
  as.numeric(suppressWarnings(pmvnorm(lower = lo[keep], upper = hi[keep], corr = R[keep, keep],
                                      algorithm = alg)))
}
# The one-sided level of the upper boundaries b under H0, and the constant of a family's shape.
level <- function(b) 1 - pm(rep(-Inf, K), b)
oneConstant <- function(shape, alpha = 0.05)
  uniroot(function(C) level(shape(C)) - alpha, c(1, 5), tol = 1e-12)$root
# The intervals of Z_L,k where the trial rejects, stops for H0 and goes on (b 100: none; a -100:
# none).
regions <- function(b, a, W) {
  rej <- if (b < 50 && W - b > b) list(c(b, W - b)) else list()
  acc <- list(); goLo <- -Inf; goHi <- Inf
  if (a > -50) {
    acc <- if (a >= W / 2) list(c(-Inf, Inf)) else list(c(-Inf, a), c(W - a, Inf))
    goLo <- a; goHi <- max(W - a, a)
  }
  go <- list()
  if (goHi > goLo) go <- if (length(rej) == 0) list(c(goLo, goHi)) else list(c(goLo, b), c(W - b, goHi))
  list(rej = rej, acc = acc, go = go)
}
# The probability of going on at analyses 1 to k - 1 and ending in the set `which` at k.
pathProb <- function(reg, k, which, mu) {
  sets <- c(lapply(seq_len(k - 1), function(j) reg[[j]]$go), list(reg[[k]][[which]]))
  if (any(sapply(sets, length) == 0)) return(0)
  idx <- expand.grid(lapply(sets, seq_along))
  s <- 0
  for (r in seq_len(nrow(idx))) {
    lo <- sapply(1:k, function(j) sets[[j]][[idx[r, j]]][1]) - mu[1:k]
    hi <- sapply(1:k, function(j) sets[[j]][[idx[r, j]]][2]) - mu[1:k]
    s <- s + pm(lo, hi)
  }
  s
}
trial <- function(b, a, thetaL, seL, thetaU, seU, se, width) {
  W <- (thetaL / seL + thetaU / seU) * sqrt(t)
  b <- ifelse(width / (2 * se / sqrt(t)) < b, 100, b)
  reg <- lapply(1:K, function(k) regions(b[k], a[k], W[k]))
  mu <- thetaL / seL * sqrt(t)
  list(rej = sapply(1:K, function(k) pathProb(reg, k, "rej", mu)),
       acc = sapply(1:K, function(k) pathProb(reg, k, "acc", mu)), b = b, W = W)
}
# The average size: each interim analysis's size weighted by the probability of stopping there,
# the final one by what is left.
show <- function(name, r, sizes) {
  stop <- r$rej + r$acc
  asn <- sum(sizes[-K] * stop[-K]) + sizes[K] * (1 - sum(stop[-K]))
  cat(sprintf("%s: reject %s (total %.7f), accept %s, average size %.4f\n", name,
              paste(sprintf("%.7f", r$rej), collapse = " "), sum(r$rej),
              paste(sprintf("%.7f", r$acc), collapse = " "), asn))
}
# Both limits of a design: the trial at the lower one (distances 0 and the width) and the upper.
limits <- function(name, b, a, seL, seU, se, width, sizes) {
  show(paste(name, "at the lower limit"), trial(b, a, 0, seL, width, seU, se, width), sizes)
  show(paste(name, "at the upper limit"), trial(b, a, width, seL, 0, seU, se, width), sizes)
}

# Two means, limits -0.5 and 0.5, standard deviation 1.2, n a group: se = 1.2 sqrt(2 / n); the
# sizes of the analyses are n t_k rounded, in both groups.
means <- function(name, b, a, n) {
  se <- 1.2 * sqrt(2 / n)
  limits(name, b, a, se, se, se, 1, 2 * c(round(0.333 * n), round(0.667 * n), ceiling(n)))
}
none <- rep(-100, K)
hp <- oneConstant(function(C) c(3, 3, C))
pocock <- oneConstant(function(C) rep(C, K))
obf <- oneConstant(function(C) C / sqrt(t))
cat(sprintf("constants: Haybittle-Peto %.7f, Pocock %.7f, O'Brien-Fleming %.7f\n", hp, pocock, obf))
means("Haybittle-Peto, 109.99 a group", c(3, 3, hp), none, 109.99)
means("Pocock, 130 a group", rep(pocock, K), none, 130)
means("O'Brien-Fleming, 113 a group", obf / sqrt(t), none, 113)
ub <- qnorm(1 - c(0.005, 0.01, 0.04)); ua <- c(qnorm(1 - c(0.5, 0.3)), -100)
means("User defined, 120 a group", ub, ua, 120)

# One proportion, limits 0.1 and 0.4, true 0.25, 60 observations, Pocock: each test's standard
# error is that at its limit, the design's that at the true proportion.
n <- 60
limits("One proportion, Pocock", rep(pocock, K), none, sqrt(0.1 * 0.9 / n), sqrt(0.4 * 0.6 / n),
       sqrt(0.25 * 0.75 / n), 0.3, c(round(0.333 * n), round(0.667 * n), n))

# A simulation of the user-defined trial at the lower limit: the path of the estimate.
set.seed(1)
N <- 1e6
n <- 120; se <- 1.2 * sqrt(2 / n)
S <- t(apply(sapply(1:K, function(k) rnorm(N, 0, sqrt(t[k] - c(0, t)[k]))), 1, cumsum))
Z <- S / rep(sqrt(t), each = N)
W <- sqrt(t) / se
b <- ifelse(1 / (2 * se / sqrt(t)) < ub, 100, ub)
alive <- rep(TRUE, N); rej <- acc <- numeric(K)
for (k in 1:K) {
  r <- alive & Z[, k] > b[k] & Z[, k] < W[k] - b[k]
  s <- alive & !r & (Z[, k] <= ua[k] | Z[, k] >= W[k] - ua[k])
  rej[k] <- mean(r); acc[k] <- mean(s); alive <- alive & !r & !s
}
cat("User defined, simulated at the lower limit: reject", sprintf("%.5f", rej), "accept",
    sprintf("%.5f", acc), "\n")

# Rscript test/sequential/GroupSeqTwoOneSided_reference.R (R 4.x, mvtnorm 1.1-3, a few seconds):
# constants: Haybittle-Peto 1.6504258, Pocock 1.9922472, O'Brien-Fleming 1.7096384
# Haybittle-Peto, 109.99 a group at the lower limit: reject 0.0000000 0.0000000 0.0494250 (total 0.0494250), accept 0.0000000 0.0000000 0.0000000, average size 220.0000
# Haybittle-Peto, 109.99 a group at the upper limit: reject 0.0000000 0.0000000 0.0494250 (total 0.0494250), accept 0.0000000 0.0000000 0.0000000, average size 220.0000
# Pocock, 130 a group at the lower limit: reject 0.0000000 0.0229348 0.0128577 (total 0.0357925), accept 0.0000000 0.0000000 0.0000000, average size 258.0276
# Pocock, 130 a group at the upper limit: reject 0.0000000 0.0229348 0.0128577 (total 0.0357925), accept 0.0000000 0.0000000 0.0000000, average size 258.0276
# O'Brien-Fleming, 113 a group at the lower limit: reject 0.0000000 0.0169050 0.0325879 (total 0.0494930), accept 0.0000000 0.0000000 0.0000000, average size 224.7152
# O'Brien-Fleming, 113 a group at the upper limit: reject 0.0000000 0.0169050 0.0325879 (total 0.0494930), accept 0.0000000 0.0000000 0.0000000, average size 224.7152
# User defined, 120 a group at the lower limit: reject 0.0000000 0.0083067 0.0306008 (total 0.0389075), accept 0.5000977 0.2450912 0.0000000, average size 139.7125
# User defined, 120 a group at the upper limit: reject 0.0000000 0.0083067 0.0306008 (total 0.0389075), accept 0.5000977 0.2450912 0.0000000, average size 139.7125
# One proportion, Pocock at the lower limit: reject 0.0000000 0.0000000 0.0202028 (total 0.0202028), accept 0.0000000 0.0000000 0.0000000, average size 60.0000
# One proportion, Pocock at the upper limit: reject 0.0000000 0.0231646 0.0126378 (total 0.0358024), accept 0.0000000 0.0000000 0.0000000, average size 59.5367
# User defined, simulated at the lower limit: reject 0.00000 0.00822 0.03069 accept 0.49990 0.24508 0.00000 
