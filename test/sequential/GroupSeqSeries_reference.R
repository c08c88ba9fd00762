# Two-sided group-sequential design with K (nearly) equally spaced analyses, boundaries b_k = C t_k^(Delta-1/2)
# Probability of crossing under drift theta (E Z_k = theta sqrt(t_k)), by recursive integration
# of the density of S_k = Z_k sqrt(t_k) on a fine grid (trapezoid).
cross <- function(b, t, theta, m = 3001) {
  K <- length(t)
  lim <- b[1] * sqrt(t[1])
  x <- seq(-lim, lim, length.out = m); w <- rep(diff(x)[1], m); w[c(1, m)] <- w[1] / 2
  f <- dnorm(x, theta * t[1], sqrt(t[1]))
  p <- pnorm(-b[1] - theta * sqrt(t[1])) + pnorm(theta * sqrt(t[1]) - b[1])
  for (k in 2:K) {
    dt <- t[k] - t[k - 1]; lim <- b[k] * sqrt(t[k])
    mu <- x + theta * dt; s <- sqrt(dt)
    p <- p + sum(w * f * (pnorm((-lim - mu) / s) + pnorm((mu - lim) / s)))
    if (k < K) {
      y <- seq(-lim, lim, length.out = m); wy <- rep(diff(y)[1], m); wy[c(1, m)] <- wy[1] / 2
      f <- sapply(y, function(v) sum(w * f * dnorm((v - mu) / s)) / s)
      x <- y; w <- wy
    }
  }
  p
}
# The analyses at the interim table's default fractions: k / K to three decimals.
design <- function(K, Delta, alpha, power) {
  t <- round((1:K) / K, 3)
  C <- uniroot(function(C) cross(C * t^(Delta - 0.5), t, 0) - alpha, c(1, 6), tol = 1e-12)$root
  b <- C * t^(Delta - 0.5)
  eta <- uniroot(function(e) cross(b, t, e) - power, c(0.5, 8), tol = 1e-12)$root
  c(C = C, eta = eta)
}
for (fam in list(c(5, 0), c(5, 0.5), c(3, 0))) for (pw in c(0.8, 0.9)) {
  r <- design(fam[1], fam[2], 0.05, pw)
  # two means, sd 1, ratio 1: se = sqrt(2 / n)  =>  n = 2 (eta / delta)^2
  cat(sprintf("K=%d Delta=%.1f power=%.2f C=%.6f eta=%.6f n(0.5)=%.4f n(0.3)=%.4f\n", fam[1], fam[2], pw, r["C"], r["eta"],
      2 * (r["eta"] / 0.5)^2, 2 * (r["eta"] / 0.3)^2))
}
# Rscript test/sequential/GroupSeqSeries_reference.R (R 4, about two minutes):
# K=5 Delta=0.0 power=0.80 C=2.040073 eta=2.841098 n(0.5)=64.5747 n(0.3)=179.3742
# K=5 Delta=0.0 power=0.90 C=2.040073 eta=3.284162 n(0.5)=86.2857 n(0.3)=239.6826
# K=5 Delta=0.5 power=0.80 C=2.413176 eta=3.105045 n(0.5)=77.1304 n(0.3)=214.2512
# K=5 Delta=0.5 power=0.90 C=2.413176 eta=3.560469 n(0.5)=101.4155 n(0.3)=281.7098
# K=3 Delta=0.0 power=0.80 C=2.004081 eta=2.825872 n(0.5)=63.8844 n(0.3)=177.4567
# K=3 Delta=0.0 power=0.90 C=2.004081 eta=3.267523 n(0.5)=85.4136 n(0.3)=237.2601
