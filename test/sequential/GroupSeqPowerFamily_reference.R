# The two-sided power family with four equally spaced analyses, shape 0.25, level 0.05 and power
# 0.8, solved independently: the design works on one side at alpha / 2 with the continuation
# region (a_k, b_k) on the Z scale, b_k = min(C1 t^(D - 1/2), 10), a_k = (C1 + C2) sqrt(t_k) -
# C2 t^(D - 1/2) (no lower boundary where that is 0 or below), a_K = b_K; under H0 the
# probability of crossing b is alpha / 2, under the drift C1 + C2 that of crossing a is beta.
# Crossing probabilities by recursive integration of S_k = Z_k sqrt(t_k) (trapezoid rule, 4001
# points); C1 by uniroot() for each C2, C2 by uniroot() on the second condition.
probs <- function(C1, C2, t, D, theta, m = 4001) {
  K <- length(t)
  b <- pmin(C1 * t^(D - 0.5), 10)
  a <- (C1 + C2) * sqrt(t) - C2 * t^(D - 0.5)
  a <- ifelse(a <= 0, -Inf, pmin(a, b)); a[K] <- b[K]
  up <- pnorm(b[1] * sqrt(t[1]), theta * t[1], sqrt(t[1]), lower.tail = FALSE)
  lo <- if (is.finite(a[1])) pnorm(a[1] * sqrt(t[1]), theta * t[1], sqrt(t[1])) else 0
  lim <- function(k) c(if (is.finite(a[k])) a[k] * sqrt(t[k]) else theta * t[k] - 12 * sqrt(t[k]),
                       b[k] * sqrt(t[k]))
  l <- lim(1); x <- seq(l[1], l[2], length.out = m); h <- diff(x)[1]
  w <- rep(h, m); w[c(1, m)] <- h / 2
  f <- dnorm(x, theta * t[1], sqrt(t[1]))
  for (k in 2:K) {
    dt <- t[k] - t[k - 1]; s <- sqrt(dt); mu <- x + theta * dt
    l <- lim(k)
    up <- up + sum(w * f * pnorm((l[2] - mu) / s, lower.tail = FALSE))
    if (is.finite(a[k]) || k == K) lo <- lo + sum(w * f * pnorm((l[1] - mu) / s))
    if (k < K) {
      y <- seq(l[1], l[2], length.out = m); hy <- diff(y)[1]; wy <- rep(hy, m); wy[c(1, m)] <- hy / 2
      f <- sapply(y, function(v) sum(w * f * dnorm(v, mu, s)))
      x <- y; w <- wy
    }
  }
  c(up = up, lo = lo)
}
t <- (1:4) / 4; D <- 0.25; alpha <- 0.025; beta <- 0.2
C1of <- function(C2) uniroot(function(C1) probs(C1, C2, t, D, 0)["up"] - alpha, c(1.5, 3), tol = 1e-10)$root
g <- function(C2) { C1 <- C1of(C2); probs(C1, C2, t, D, C1 + C2)["lo"] - beta }
# g falls from 0.0054 at C2 = 1.09 through 0 to -0.0012 at 1.11, then jumps to -0.0216 at 1.115,
# where the first analysis's lower boundary comes in.
C2 <- uniroot(g, c(1.1, 1.11), tol = 1e-7)$root
cat(sprintf("C1 %.6f C2 %.6f\n", C1of(C2), C2))
# Rscript test/sequential/GroupSeqPowerFamily_reference.R (R 4, about three minutes):
# C1 2.026033 C2 1.106166
