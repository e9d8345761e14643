#pragma once
// CombineManager: groups every run of three or more on the board into combines, merges a row
// run with a column run that shares a piece (L and T shapes), decides the special each
// combine leaves and picks the piece that carries it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/board/combine.h"
#include "game/board/item_types.h"

namespace game {

class Item;
class Square;

class CombineManager {
public:
    std::vector<Combine*> combines;
    std::vector<Combine*> tempCombines;
    std::unordered_map<const Item*, Combine*> dic;
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;

    // One list of pieces per combine; the chosen carriers get the combine's nextType.
    std::vector<std::vector<Item*>> GetCombine();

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
    Combine* NewCombine();
    std::vector<std::unique_ptr<Combine>> storage_;  // every combine of the current build
};

}  // namespace game
