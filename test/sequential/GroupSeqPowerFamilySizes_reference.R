# Power-family designs (Pampallona and Tsiatis) solved independently of the program, for the sizes
# and boundaries the group-sequential program tests state. Analyses at the fractions t_k (t_K = 1),
# shape D: b_k = min(C1 t_k^(D - 1/2), 10), a_k = (C1 + C2) sqrt(t_k) - C2 t_k^(D - 1/2), at most
# b_k, a_K = b_K. C1 and C2 make the design reject H0 with alpha when E Z_k = 0 and stop for H0
# with beta = 1 - power when E Z_k = (C1 + C2) sqrt(t_k); the size is ((C1 + C2) / e)^2 for the
# drift e of one observation (a left-tail design mirrored: its boundaries are -b_k and -a_k).
# One-sided: rejects where Z_k >= b_k, stops for H0 where Z_k <= a_k, probabilities by mvtnorm's
# pmvnorm (Miwa) over the rectangles of (Z_1, ..., Z_k), corr sqrt(t_i / t_j).
# Two-sided: rejects where |Z_k| >= b_k, stops for H0 where |Z_k| < a_k (no such band where
# a_k <= 0), recursive Simpson integration on the score scale, 2001 points an interval.
# Both solved by Newton's method with a numerical Jacobian.   Rscript <this file>   (a minute)
library(mvtnorm)

bounds <- function(C, t, D) {
  K <- length(t)
  b <- pmin(C[1] * t^(D - 0.5), 10)
  a <- pmin((C[1] + C[2]) * sqrt(t) - C[2] * t^(D - 0.5), b); a[K] <- b[K]
  list(a = a, b = b)
}

oneSided <- function(a, b, t, theta) {
  S <- outer(t, t, function(x, y) sqrt(pmin(x, y) / pmax(x, y)))
  rej <- acc <- 0
  for (k in seq_along(t)) {
    go <- seq_len(k - 1); m <- theta * sqrt(t[1:k]); s <- S[1:k, 1:k, drop = FALSE]
    rej <- rej + pmvnorm(c(a[go], b[k]), c(b[go], Inf), m, sigma = s, algorithm = Miwa(4096))
    acc <- acc + pmvnorm(c(a[go], -Inf), c(b[go], a[k]), m, sigma = s, algorithm = Miwa(4096))
  }
  c(rej, acc)
}

twoSided <- function(a, b, t, theta, n = 2001) {
  K <- length(t); rej <- acc <- 0; x <- w <- NULL
  within <- function(k, lo, hi) {
    if (k == 1) return(pnorm(hi - theta * sqrt(t[1])) - pnorm(lo - theta * sqrt(t[1])))
    d <- t[k] - t[k - 1]; s <- x * sqrt(t[k - 1]) + theta * d
    sum(w * (pnorm((hi * sqrt(t[k]) - s) / sqrt(d)) - pnorm((lo * sqrt(t[k]) - s) / sqrt(d))))
  }
  for (k in 1:K) {
    rej <- rej + within(k, -Inf, -b[k]) + within(k, b[k], Inf)
    go <- if (a[k] > 0) list(c(-b[k], -a[k]), c(a[k], b[k])) else list(c(-b[k], b[k]))
    if (a[k] > 0) acc <- acc + within(k, -a[k], a[k])
    if (k == K) break
    z <- f <- NULL
    for (iv in go) {
      g <- seq(iv[1], iv[2], length.out = n); h <- g[2] - g[1]
      v <- rep(c(2, 4), length.out = n); v[c(1, n)] <- 1
      dens <- if (k == 1) dnorm(g - theta * sqrt(t[1])) else {
        d <- t[k] - t[k - 1]; s <- x * sqrt(t[k - 1]) + theta * d
        sapply(g, function(y) sum(w * dnorm((y * sqrt(t[k]) - s) / sqrt(d)))) * sqrt(t[k] / d)
      }
      z <- c(z, g); f <- c(f, dens * v * h / 3)
    }
    x <- z; w <- f
  }
  c(rej, acc)
}

solve2 <- function(t, D, alpha, beta, sides) {
  p <- if (sides == 1) oneSided else twoSided
  r <- function(C) { B <- bounds(C, t, D)
    c(p(B$a, B$b, t, 0)[1] - alpha, p(B$a, B$b, t, sum(C))[2] - beta) }
  C <- c(qnorm(1 - alpha / sides), qnorm(1 - beta))
  for (i in 1:40) {
    f <- r(C); h <- 1e-6
    J <- cbind((r(C + c(h, 0)) - f) / h, (r(C + c(0, h)) - f) / h)
    step <- solve(J, -f); C <- C + step
    if (max(abs(step)) < 1e-11) break
  }
  C
}

show <- function(what, C, t, D, e) {
  B <- bounds(C, t, D)
  cat(what, ": C1", format(C[1], digits = 8), " C2", format(C[2], digits = 8),
      " n", format((sum(C) / e)^2, digits = 8), "\n  b", format(B$b, digits = 5),
      "\n  a", format(B$a, digits = 5), "\n")
}

pq <- function(p1, p2) abs(p1 - p2) / sqrt(p1 * (1 - p1) + p2 * (1 - p2))
show("one-sided left tail, D -0.45, t .7133, alpha .018, power .9, H1 -0.703 / SD 1.79",
     solve2(c(0.7133, 1), -0.45, 0.018, 0.1, 1), c(0.7133, 1), -0.45, 0.703 / 1.79)
show("one-sided left tail, D 0.25, t .3 .6, alpha .05, power .8, H1 -0.5 / SD 1",
     solve2(c(0.3, 0.6, 1), 0.25, 0.05, 0.2, 1), c(0.3, 0.6, 1), 0.25, 0.5)
t5 <- c(0.3384, 0.4962, 0.5786, 0.6851, 1)
show("one-sided left tail, D 0.25, t .3384 .4962 .5786 .6851, alpha .093, power .93",
     solve2(t5, 0.25, 0.093, 0.07, 1), t5, 0.25, 1)
show("two-sided proportions .29 / .177, D -0.022, t .7354, alpha .089, power .94",
     solve2(c(0.7354, 1), -0.022, 0.089, 0.06, 2), c(0.7354, 1), -0.022, pq(0.29, 0.177))
t4 <- c(0.2, 0.4, 0.6, 0.8, 1)
show("two-sided proportions .29 / .177, D 0, t .2 .4 .6 .8, alpha .089, power .94",
     solve2(t4, 0, 0.089, 0.06, 2), t4, 0, pq(0.29, 0.177))
# Output (the third case's n is for a drift of 1 per observation):
# one-sided left tail, D -0.45, t .7133, alpha .018, power .9, H1 -0.703 / SD 1.79 : C1 2.0862208  C2 1.3156739  n 75.030381
#   b 2.8758 2.0862
#   a 1.0595 2.0862
# one-sided left tail, D 0.25, t .3 .6, alpha .05, power .8, H1 -0.5 / SD 1 : C1 1.7160372  C2 1.059199  n 30.807743
#   b 2.3187 1.9498 1.7160
#   a 0.08887 0.94621 1.71604
# one-sided left tail, D 0.25, t .3384 .4962 .5786 .6851, alpha .093, power .93 : C1 1.5163687  C2 1.6436952  n 9.9860039
#   b 1.9881 1.8067 1.7386 1.6667 1.5164
#   a -0.31680  0.26757  0.51909  0.80892  1.51637
# two-sided proportions .29 / .177, D -0.022, t .7354, alpha .089, power .94 : C1 1.7351457  C2 1.6012509  n 306.4866
#   b 2.0371 1.7351
#   a 0.98125 1.73515
# two-sided proportions .29 / .177, D 0, t .2 .4 .6 .8, alpha .089, power .94 : C1 1.7620656  C2 1.6257594  n 316.00802
#   b 3.9401 2.7861 2.2748 1.9700 1.7621
#   a -2.12023 -0.42790  0.52535  1.21251  1.76207
