#pragma once
// CombineManager: groups every run of three or more on the board into combines, merges a row
// run with a column run that shares a piece (L and T shapes), decides the special each
// combine leaves and picks the piece that carries it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/board/search/combine.h"
#include "game/rules/piece_types.h"

namespace game {

class Board;
class BoardSnapshot;
class Item;
class Square;

class CombineManager {
public:
    explicit CombineManager(const Board& board) : board_(&board) {}

    std::vector<Combine*> combines;      // the build's result, merged shapes first
    std::vector<Combine*> tempCombines;  // every run of three or more: rows, then columns
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;

    // One list of pieces per combine; the chosen carriers get the combine's nextType.
    // Builds only the runs, from a flat snapshot of the board, and returns what
    // GetCombineInSearchOrder returns, with the same random draws in the same order.
    std::vector<std::vector<Item*>> GetCombine();
    // The build walked literally: every piece joins the group of its left neighbour (rows),
    // then of its top neighbour (columns), and the groups of three or more are merged.
    // Slower; GetCombine must always agree with it (tests compare the two).
    std::vector<std::vector<Item*>> GetCombineInSearchOrder();

    // The steps of the literal walk.
    Combine* FindCombine(Item* item);
    Combine* FindCombineInDic(Item* item);
    void AddItemToCombine(Combine* combine, Item* item);
    void CheckMatches(Item* item, int color, Combine*& combine);
    void CheckCombines();
    Combine* MergeCombines(Combine* comb1, Combine* comb2);
    ItemsTypes SetNextItemType(const Combine& combine) const;
    static bool IsCombineMatchThree(const Combine& combine) { return combine.hCount > 2 || combine.vCount > 2; }
    static bool IsSquareNotNull(const Square* square);
    static bool CheckColor(const Item* item, const Item* nextItem);

private:
    const Board* board_;  // the board whose runs are built
    void StartBuild();
    // The runs of three or more of the snapshot, as the literal walk's tempCombines: the row
    // runs (rowRuns of them) first, then the column runs, each cell's in columnRunOfCell_.
    void FindRuns(const BoardSnapshot& board, size_t& rowRuns);
    std::vector<std::vector<Item*>> PickCarriers();
    Combine* NewCombine();
    std::unordered_map<const Item*, Combine*> dic;   // the literal walk's group of each piece
    std::vector<std::unique_ptr<Combine>> storage_;  // combines reused from build to build
    size_t used_ = 0;                                // of storage_, by the current build
    std::vector<int> columnRunOfCell_;               // index into tempCombines, or -1
};

}  // namespace game
