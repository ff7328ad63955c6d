#!/usr/bin/python3
# Makes pca_reference.txt once, with numpy (Debian python3-numpy), independently of the program: the principal
# components of the columns of matrix.txt over all its rows. Each component's weight vector has its sign chosen so
# that its element of largest magnitude is positive; the scores follow the same sign.
# Run: /usr/bin/python3 make_reference.py > pca_reference.txt
import numpy as np

data = np.loadtxt("matrix.txt")
means = data.mean(axis=0)
centred = data - means
_, singular, vt = np.linalg.svd(centred, full_matrices=False)
weights = vt.T
for j in range(weights.shape[1]):
    if weights[np.argmax(np.abs(weights[:, j])), j] < 0:
        weights[:, j] = -weights[:, j]
scores = centred @ weights
print("means", " ".join("%.12f" % m for m in means))
print("singular", " ".join("%.12f" % s for s in singular))
for j in range(weights.shape[1]):
    print("weights%d" % j, " ".join("%.12f" % w for w in weights[:, j]))
for j in range(weights.shape[1]):
    print("scores%d" % j, " ".join("%.12f" % s for s in scores[:, j]))
