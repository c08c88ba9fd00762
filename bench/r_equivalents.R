# Per-element times of R's equivalents of the distribution benchmarks in numerics_bench.cpp and
# ttest_bench.cpp (Boost.Math's are in boost_equivalents_bench.cpp), on the same grids, for
# comparison in the same run: CPU time, as the benchmarks report it, median of 3 runs.
#   Rscript bench/r_equivalents.R
# (Not part of the build or of CI, which has no R.)
per_call <- function(f, loops) {
  cpu <- function() sum(system.time(for (i in seq_len(loops)) f())[c("user.self", "sys.self")])
  median(replicate(3, cpu() / loops))
}
us <- function(x) sprintf("%.3f us", x * 1e6)

# BM_NoncentralFCdf: F x df2 x lambda, df1 = 4 (the mixture grid), 200 copies a call.
g <- expand.grid(F = c(2.38, 3.1, 5.0, 10.0), df2 = c(20, 60, 200, 1000), lambda = c(5, 12, 25, 40))
gg <- g[rep(seq_len(nrow(g)), 200), ]
cat("pf(F, 4, df2, ncp)         ", us(per_call(function() pf(gg$F, 4, gg$df2, ncp = gg$lambda), 20) / nrow(gg)), "\n")
pt <- sapply(seq_len(nrow(g)), function(i)
  per_call(function() pf(rep(g$F[i], 1000), 4, g$df2[i], ncp = g$lambda[i]), 20) / 1000)
cat("  median / worst point      ", us(median(pt)), "/", us(max(pt)), "\n")

# BM_FQuantile: qf(0.95, 3, df2), df2 = 8, 20, 60, 500.
q <- rep(c(8, 20, 60, 500), 2500)
cat("qf(0.95, 3, df2)           ", us(per_call(function() qf(0.95, 3, q), 20) / length(q)), "\n")

# BM_BinomialQuantile_n500: 4 levels x 4 probabilities.
ub <- rep(c(0.95, 0.5, 0.999, 0.05), 2500)
pb <- rep(rep(c(0.3, 0.5, 0.8, 0.05), each = 4), 625)
cat("qbinom(u, 500, p)          ", us(per_call(function() qbinom(ub, 500, pb), 20) / length(ub)), "\n")

# BM_NoncentralChiSquareCdf: x x lambda, df = 4.
gc <- expand.grid(x = c(3, 8, 15, 30), lambda = c(2, 8, 20, 45))
gc <- gc[rep(1:16, 625), ]
cat("pchisq(x, 4, ncp)          ", us(per_call(function() pchisq(gc$x, 4, ncp = gc$lambda), 20) / nrow(gc)), "\n")

# BM_TCdf_LargeDf: 8 points, df 500 to 200,000.
tt <- rep(c(-2.3, 0.4, 1.7, 2.9, -1.96, 3.5, 1.0, 2.2), 1250)
td <- rep(c(500, 2000, 2e4, 2e5, 998, 5e4, 1e5, 3000), 1250)
cat("pt(t, df), df 500-2e5      ", us(per_call(function() pt(tt, td), 20) / length(tt)), "\n")

# BM_ChiSquareCdf and BM_ChiSquareCdf_MidDf: x x df.
cx <- rep(c(1.5, 4.0, 9.3, 18.0), 2500)
cd <- rep(rep(c(1, 3, 8, 15), each = 4), 625)
cat("pchisq(x, df), df 1-15     ", us(per_call(function() pchisq(cx, cd), 20) / length(cx)), "\n")
mx <- rep(c(8.0, 19.0, 31.0, 52.0), 2500)
md <- rep(rep(c(11, 20, 35, 59), each = 4), 625)
cat("pchisq(x, df), df 11-59    ", us(per_call(function() pchisq(mx, md), 20) / length(mx)), "\n")

# BM_ChiSquareQuantile: p x df.
qp <- rep(c(0.95, 0.99, 0.05, 0.5), 2500)
qd <- rep(rep(c(3, 14, 40, 300), each = 4), 625)
cat("qchisq(p, df)              ", us(per_call(function() qchisq(qp, qd), 20) / length(qp)), "\n")

# BM_TTestSampleSize: two-sided, alpha 0.05, power 0.8, SD 1, equal groups.
for (d in c(0.5, 1)) {
  n <- power.t.test(delta = d, sd = 1, sig.level = 0.05, power = 0.8)$n
  cat(sprintf("power.t.test(delta = %.1f)  ", d),
      us(per_call(function() power.t.test(delta = d, sd = 1, sig.level = 0.05, power = 0.8), 200)),
      " n =", format(n, digits = 8), "\n")
}
cat(R.version.string, "\n")
