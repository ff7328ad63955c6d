// Built-in rows of the task kinds and of the choices among task parameters: missing values, testing, the second
// set of set-difference tasks and the settings of clustering.

#include "persist/codes/CodeRows.h"

namespace {

// The short labels KL, CF, DK, DF, DC and AF recur as the prefixes of the quantifier tables:
// SDKLDelvo with DK goes with tsDKQuantifierType, and SDCFDelvo with DC goes with
// tsDCQuantifierType. The fifth value does not follow the ID, as CFDelvo has ID 7 and 61 while
// KLDelvo has ID 6 and 71, so neither number can be derived from the other.
constexpr CodeRowDef kTaskSubTypeRows[] = {
    {1, "FTDelvo", "4ft-Delvo", "4ft", 10, "4ft-Delvo task for 4ft-association rules with rich syntax"},
    {2, "CDAssoc", "CD-Assoc task for family of quantities by task", "FQT", 9999,
     "Task for one family of quantities defined by task"},
    {3, "Tvx", "Tavix", "Tvx", 140, "Tavix (Tvx) task for classifications using machine learning"},
    {4, "PMDelvo", "PM task", "PM", 9998, "Task for the PM subsystem"},
    {5, "TimeTransf", "TimeTransf", "TT", 9997, "Task for the TimeTransf subsystem"},
    {6, "KLDelvo", "KL-Delvo", "KL", 71,
     "KL-Delvo task for conditional frequencies of two multi-categorical attributes"},
    {7, "CFDelvo", "CF-Delvo", "CF", 61,
     "CF-Delvo task for conditonal frequencies of a single multi-categorical attribute"},
    {8, "SDKLDelvo", "SDKL-Delvo", "DK", 101,
     "SDKL-Delvo task for set difference in terms of two frequencies of two multi-categorical attributes"},
    {9, "RI4viDelvo", "RI4vi-Delvo", "DF", 81,
     "RI4vi-Delvo task for set difference in terms of two 4ft-association rules"},
    {10, "SDCFDelvo", "SDCF-Delvo", "DC", 91,
     "SDCF-Delvo task for set difference in terms of two frequencies of a single attribute"},
    {11, "Ra4zeDelvo", "Ra4ze-Delvo", "AF", 110, "Ra4ze-Delvo task for 4ft-action rules"},
    {12, "ETreeDelvo", "ETree-Delvo", "ET", 120, "ETree-Delvo task for decision and exploration trees"},
    {13, "MClusterDelvo", "MCluster-Delvo", "MC", 130, "MCluster-Delvo task for clustering analysis"},
};

// Deleting leaves missing values out, whereas the fill-up kinds keep the records and put something
// in their place. Ignore is about X-categories.
constexpr CodeRowDef kMissingsTypeRows[] = {
    {1, "Deleting", "Delete", "Del", 10, "Not including missing values"},
    {2, "Pesimistic", "Pesimistic fill up", "Pes", 20, "Pesimistic fill up of missing values"},
    {3, "Optimistic", "Optimistic fill up", "Opt", 30, "Pesimistic fill up of missing values"},
    {4, "Ignore", "Ignore X-categories", "Ign", 40, "Ignoring X-categories"},
};

// TrainingSet tests on the records used for training, so its results tend to look better than on
// new data. CrossValidation with 5 folds over 100 records tests each fold of 20 after training on
// the other 80.
constexpr CodeRowDef kTestingTypeRows[] = {
    {1, "TrainingSet", "Use training set", "TS", 10, "Use same records as for training"},
    {2, "CrossValidation", "Cross-validation", "CV", 20, "Cross-validating each of n-folds"},
    {3, "RandomSplit", "Random split", "PS", 30, "Random split of available data in given ration"},
};

// The kinds settle what the first set is compared with. Take 1000 rows, a first set of 100, a
// second set of 40 and 10 rows in both: Simple compares 100 with 40 rows, JoinedSet compares 100
// with the 10 shared ones, and InverseSet compares 100 with the other 900. InverseSet derives its
// second set from the first.
constexpr CodeRowDef kSDConstructionTypeRows[] = {
    {1, "Simple", "FirstSet versus SecondSet", "FSxSS", 10, "Comparison of the first set versus the second set"},
    {2, "JoinedSet", "FirstSet versus FirstSet and SecondSet", "FSxFS&SS", 20,
     "The second set is treated as a subset specification to the first set"},
    {3, "InverseSet", "FirstSet versus not FirstSet", "FSxNotFS", 30, "The second set is inverse of the first set"},
};

// KMeans gives one flat level of clusters, while the other two give a hierarchy, built from the
// top by splitting or from the bottom by merging. HAC works on a distance matrix, which grows with
// the square of the number of objects: 1000 objects make 499500 pairs.
constexpr CodeRowDef kMCAlgorithmTypeRows[] = {
    {1, "KMeans", "k-Means / k-Mode", "KM", 10, "Flat level k-Means or k-Mode clustering"},
    {2, "RBKMeans", "Repeated bisection k-Means / k-Mode", "RBKM", 20,
     "Top-down recursive bi-section clustering producing a tree of clusters"},
    {3, "HAC", "Hierarchical Agglomerative Clustering", "HAC", 30,
     "Bottom-up hierarchical agglomerative clustering using distance matrix"},
};

// The list mixes distances and similarities, which run in opposite directions: a small distance
// means close objects, a large similarity does too. SimpleMatch counts equal categories, so
// objects that agree in 3 of 5 attributes have a similarity of 0.6.
constexpr CodeRowDef kMCDistanceTypeRows[] = {
    {1, "Euclidean", "Euclidean distance", "ED", 10, "Euclidean measure of distance between two objects"},
    {2, "Cosinus", "Cosinus similarity", "COS", 20, "Cosinus measure of similarity between two objects"},
    {3, "SimpleMatch", "Simple match", "SM", 1000, "Simple match of categories (Sokal and Michener)"},
    {4, "Eskin", "Eskin measure", "ES", 1010, "Esking similarity for nominal variables (Eskin et al.)"},
    {5, "VariableEntropy", "Variable Entropy", "VE", 1500,
     "Variable Entropy similarity measure of nominal variables (Ravek)"},
    {6, "VariableMutability", "Variable Mutability", "VM", 1510,
     "Variable Mutability similarity measure of nominal variables (Ravek)"},
};

// Linkage turns the distances between members of two clusters into one. For pair distances 2, 5
// and 8, Simple gives 2, Complete 8 and Average 5.
constexpr CodeRowDef kMCLinkageTypeRows[] = {
    {1, "Simple", "Simple", "SIM", 10, "Simple linkage of clusters (the minimal distance)"},
    {2, "Complete", "Complete", "COMPL", 20, "Complete linkage of clusters (the maximal distance)"},
    {3, "Average", "Average", "AVG", 30, "Average linkage of clusters (the average distance)"},
};

// CatMean averages category indexes, so it depends on the order of the categories; CatModus does
// not. For the indexes 1, 1 and 4 the mean is 2, a category none of the objects has, and the modus
// is 1.
constexpr CodeRowDef kMCCenterTypeRows[] = {
    {1, "CatMean", "Mean", "MEAN", 10, "Mean of category-index values"},
    {2, "CatModus", "Modus", "MODUS", 20, "The most frequent category"},
};

} // namespace

namespace CodeRows {

// The catalog loads this table regardless of modules, so the row of MClusterDelvo is present even
// where the clustering tables are not loaded.
constinit const std::span<const CodeRowDef> tsTaskSubType = kTaskSubTypeRows;
constinit const std::span<const CodeRowDef> tsMissingsType = kMissingsTypeRows;
constinit const std::span<const CodeRowDef> tsTestingType = kTestingTypeRows;
constinit const std::span<const CodeRowDef> tsSDConstructionType = kSDConstructionTypeRows;
// This and the three tables below carry the load rule of the MCluster module in the catalog.
constinit const std::span<const CodeRowDef> tsMCAlgorithmType = kMCAlgorithmTypeRows;
constinit const std::span<const CodeRowDef> tsMCDistanceType = kMCDistanceTypeRows;
constinit const std::span<const CodeRowDef> tsMCLinkageType = kMCLinkageTypeRows;
constinit const std::span<const CodeRowDef> tsMCCenterType = kMCCenterTypeRows;

} // namespace CodeRows
