# The two-sided power family (Pampallona and Tsiatis) at level 0.05 and power 0.8 with K equally
# spaced analyses solved independently of the program: the design works on one side at 0.025 with
# the continuation region (a_k, b_k) on the z scale, b_k = min(C1 t^(D - 1/2), 10),
# a_k = (C1 + C2) sqrt(t_k) - C2 t^(D - 1/2) (none where that is 0 or below), a_K = b_K; under H0
# the probability of crossing b is 0.025, under the drift C1 + C2 that of crossing a is 0.2.
# Recursive integration of S_k = Z_k sqrt(t_k) (independent increments, drift theta per unit of
# information) with Simpson's rule on m points of each continuation interval; C1 from the level
# condition for each C2 (secant), C2 from the power condition (secant). The one-sample size at
# effect 0.5 and standard deviation 1 is ((C1 + C2) / 0.5)^2.
import math, sys

def phi(x): return math.exp(-0.5*x*x)/math.sqrt(2*math.pi)
def Phi(x): return 0.5*math.erfc(-x/math.sqrt(2))

def simpson(lo, hi, m):
    h = (hi-lo)/(m-1)
    xs = [lo+i*h for i in range(m)]
    ws = [(1 if i in (0, m-1) else (4 if i % 2 else 2))*h/3 for i in range(m)]
    return xs, ws

def bounds(C1, C2, t, D, twosided):
    K = len(t)
    b = [min(C1*tk**(D-0.5), 10) for tk in t]
    a = []
    for k, tk in enumerate(t):
        v = (C1+C2)*math.sqrt(tk) - C2*tk**(D-0.5)
        if twosided and v <= 0: a.append(None)
        else: a.append(min(v, b[k]))
    a[K-1] = b[K-1]
    return a, b

def cross(a, b, t, theta, m=601):
    """Upper and lower crossing totals (one side); a[k] None: no lower boundary."""
    K = len(t)
    up = Phi(theta*math.sqrt(t[0]) - b[0])
    lo = Phi(a[0] - theta*math.sqrt(t[0])) if a[0] is not None else 0.0
    def lim(k):
        s = math.sqrt(t[k])
        l = a[k]*s if a[k] is not None else theta*t[k] - 12*s
        return l, b[k]*s
    l, u = lim(0)
    xs, ws = simpson(l, u, m)
    sd1 = math.sqrt(t[0])
    f = [w*phi((x-theta*t[0])/sd1)/sd1 for x, w in zip(xs, ws)]
    for k in range(1, K):
        dt = t[k]-t[k-1]; s = math.sqrt(dt)
        l, u = lim(k)
        for x, fx in zip(xs, f):
            mu = x + theta*dt
            up += fx*Phi((mu-u)/s)
            if a[k] is not None: lo += fx*Phi((l-mu)/s)
        if k < K-1:
            ys, wy = simpson(l, u, m)
            g = []
            for y, w in zip(ys, wy):
                acc = 0.0
                for x, fx in zip(xs, f):
                    z = (y - x - theta*dt)/s
                    if -9 < z < 9: acc += fx*math.exp(-0.5*z*z)
                g.append(w*acc/(s*math.sqrt(2*math.pi)))
            xs, f = ys, g
    return up, lo

def secant(fn, x0, x1, tol=1e-10):
    f0, f1 = fn(x0), fn(x1)
    for _ in range(60):
        x2 = x1 - f1*(x1-x0)/(f1-f0)
        x0, f0, x1 = x1, f1, x2
        f1 = fn(x1)
        if abs(x1-x0) < tol: break
    return x1

def design(K, D, alpha1, beta, twosided, m):
    t = [(k+1)/K for k in range(K)]
    def C1of(C2):
        return secant(lambda C1: cross(*bounds(C1, C2, t, D, twosided), t, 0, m)[0] - alpha1, 2.0, 2.1)
    def g(C2):
        C1 = C1of(C2)
        return cross(*bounds(C1, C2, t, D, twosided), t, C1+C2, m)[1] - beta
    C2 = secant(g, 1.0, 1.05)
    C1 = C1of(C2)
    return C1, C2

def edge(K, D, C2s, m=201):
    """The power condition less its target along C2, C1 meeting the level: where the first lower
    boundary comes in it jumps, and may jump across 0."""
    t = [(k+1)/K for k in range(K)]
    for C2 in C2s:
        C1 = secant(lambda C1: cross(*bounds(C1, C2, t, D, True), t, 0, m)[0] - 0.025, 2.0, 2.1)
        a, b = bounds(C1, C2, t, D, True)
        print(f"C2 {C2}: C1 {C1:.6f} a_1 {a[0]} power condition {cross(a, b, t, C1+C2, m)[1] - 0.2:+.5f}")

def onedge(t, D, m=401):
    """The design on the edge where the first lower boundary comes in, a_1 = 0, i.e.
    C1 = C2 (t_1^(D - 1) - 1), with the boundary kept at 0: C2 by bisection such that the level is
    0.025; then the probability of stopping for H0 under the drift C1 + C2 with the boundary and
    without it, and the drift at which the design (its boundaries fixed) rejects with 0.8."""
    r = t[0]**(D-1) - 1
    def bounds0(C2, keep):
        a, b = bounds(r*C2, C2, t, D, False)
        a[0] = 0.0 if keep else None
        return a, b
    def bisect(fn, lo, hi):
        flo = fn(lo)
        for _ in range(45):
            mid = (lo+hi)/2; fm = fn(mid)
            if (fm > 0) == (flo > 0): lo, flo = mid, fm
            else: hi = mid
        return (lo+hi)/2
    C2 = bisect(lambda C2: cross(*bounds0(C2, True), t, 0, m)[0] - 0.025, 0.9, 1.05)
    C1 = r*C2
    a, b = bounds0(C2, True)
    with_ = cross(a, b, t, C1+C2, m)[1]
    without = cross(*bounds0(C2, False), t, C1+C2, m)[1]
    drift = bisect(lambda th: cross(a, b, t, th, m)[0] - 0.8, 2.5, 3.5)
    print(f"t {t}: C1 {C1:.7f} C2 {C2:.7f} acceptance at C1 + C2 with the boundary {with_:.7f}, "
          f"without {without:.7f}; power 0.8 at the drift {drift:.7f}")

if __name__ == "__main__":
    if sys.argv[1] == "edge":
        edge(int(sys.argv[2]), float(sys.argv[3]), [0.9, 0.95, 0.98, 1.0])
        sys.exit()
    if sys.argv[1] == "onedge":
        onedge([1/3, 2/3, 1], 0)
        onedge([0.333, 0.667, 1], 0)
        sys.exit()
    K, D, m = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
    C1, C2 = design(K, D, 0.025, 0.2, True, m)
    print(f"K={K} Delta={D} m={m}: C1 {C1:.7f} C2 {C2:.7f} n(theta 0.5, sd 1) {((C1+C2)/0.5)**2:.5f}")
# python3 test/sequential/GroupSeqPowerFamilySizes_reference.py K Delta m (about two minutes at m = 801):
# K=4 Delta=0.25 m=401: C1 2.0260334 C2 1.1061656 n(theta 0.5, sd 1) 39.24268
# K=4 Delta=0.2 m=401: C1 2.0107455 C2 1.0329413 n(theta 0.5, sd 1) 37.05612
# K=5 Delta=0.3 m=401: C1 2.0837775 C2 1.1032744 n(theta 0.5, sd 1) 40.62920
# K=4 Delta=0.25 m=801: C1 2.0260334 C2 1.1061656 n(theta 0.5, sd 1) 39.24268
# K=4 Delta=0.2 m=801: C1 2.0107455 C2 1.0329413 n(theta 0.5, sd 1) 37.05612
# K=5 Delta=0.3 m=801: C1 2.0837775 C2 1.1032744 n(theta 0.5, sd 1) 40.62920
# python3 test/sequential/GroupSeqPowerFamilySizes_reference.py edge 3 0 (three analyses, shape 0):
# C2 0.9: C1 1.932805 a_1 0.07667472389632546 power condition +0.03052
# C2 0.95: C1 1.937912 a_1 0.021888485668122293 power condition +0.01251
# C2 0.98: C1 1.952691 a_1 None power condition -0.00924
# C2 1.0: C1 1.953850 a_1 None power condition -0.01516
# python3 test/sequential/GroupSeqPowerFamilySizes_reference.py onedge (three analyses, shape 0):
# t [0.3333333333333333, 0.6666666666666666, 1]: C1 1.9398437 C2 0.9699219 acceptance at C1 + C2 with the boundary 0.2056107, without 0.1936881; power 0.8 at the drift 2.9311028
# t [0.333, 0.667, 1]: C1 1.9397385 C2 0.9684152 acceptance at C1 + C2 with the boundary 0.2061116, without 0.1941367; power 0.8 at the drift 2.9313819
