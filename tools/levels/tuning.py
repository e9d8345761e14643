"""The numbers that turn a level's content into its limit, goal counts and star scores.

Everything a playtest may want to re-tune lives here: the rough model of what an average
player achieves per move, how much slack each difficulty grade gets, the star fractions,
and STAR_OVERRIDES for thresholds measured by a playtest bot.
"""
import math

# --- game rules (mirror the game's designer-set numbers) -----------------------------------
POINTS_PER_PIECE = 10
POINTS_PER_LAYER = 100  # block layer, cage, crate, bramble
MOVES_RANGE = (15, 40)
SECONDS_RANGE = (60, 120)

# --- what an average player does -----------------------------------------------------------
# Pieces destroyed per move on a full 9x9 board, cascades included, by colour count.
PIECES_PER_MOVE = {4: 6.5, 5: 5.0, 6: 4.2}
# Smaller boards cascade less: pieces per move scale with (cells / 81) ** BOARD_EXPONENT.
BOARD_EXPONENT = 0.3
# Seconds an average player spends per move in a time level, animations included; the
# +5 s pieces that time levels drop stretch the clock by TIME_BONUS_FACTOR.
SECONDS_PER_MOVE = 4.0
TIME_BONUS_FACTOR = 1.15
# Moves to clear a board's block layers: BLOCK_BASE_MOVES + hits x BLOCK_MOVES_PER_HIT,
# times the colour factor (more colours, fewer matches where you want them).
BLOCK_BASE_MOVES = 5.0
BLOCK_MOVES_PER_HIT = 0.36
COLOUR_EFFORT = {4: 0.85, 5: 1.0, 6: 1.2}
# Pieces of one wanted colour per move when playing for it; two wanted colours share
# the player's attention, so together they come at TWO_COLOUR_SHARE times twice the rate.
COLLECT_FOCUS = 1.35
TWO_COLOUR_SHARE = 0.8
# Moves to bring ingredients down: INGREDIENT_BASE_MOVES + count x rows x this.
INGREDIENT_BASE_MOVES = 5.0
INGREDIENT_MOVES_PER_ROW = 0.40
# A move left at the end turns into a striped piece: it clears a line and sets off a
# little cascade.  Time levels always fire TIME_LEFTOVER_PIECES striped pieces.
LEFTOVER_CASCADE = 1.4
TIME_LEFTOVER_PIECES = 8

# --- difficulty ------------------------------------------------------------------------------
# Grade d (0 = gentlest) sets the slack: the limit is the average player's need x slack.
def slack(d):
    return max(1.08, 1.75 - 0.05 * d)


# --- stars ---------------------------------------------------------------------------------
# Score goal: fractions of the average player's expected score E over the whole limit.
SCORE_STARS = (0.62, 1.0, 1.4)
# Other goals, with N = the moves an average player needs, P = points per move,
# R = points of the layers the goal requires, X = points of other obstacles on the board
# and L = points of one leftover move:
#   star1 = a1 P N + b1 R                    (meeting the goal nearly always gives it)
#   star2 = a2 P N + R + c2 X + d2 L (limit - N)
#   star3 = a3 P N + R + X + d3 L (limit - N)
GOAL_STARS = {"a1": 0.45, "b1": 0.75, "a2": 0.9, "c2": 0.5, "d2": 0.5, "a3": 1.2, "d3": 1.0}
STAR_ROUNDING = 50

# Thresholds measured by playtests, by level number: {level: (star1, star2, star3)}.
# They win over the model above, so a re-run of the generator keeps calibrated levels.
STAR_OVERRIDES = {}


def points_per_move(colours, cells):
    return POINTS_PER_PIECE * PIECES_PER_MOVE[colours] * (cells / 81) ** BOARD_EXPONENT


def leftover_points(w, h):
    return POINTS_PER_PIECE * (w + h) / 2 * LEFTOVER_CASCADE


def clamp(value, lo, hi):
    return max(lo, min(hi, value))


def block_moves_needed(hits, colours):
    return (BLOCK_BASE_MOVES + hits * BLOCK_MOVES_PER_HIT) * COLOUR_EFFORT[colours]


def ingredient_moves_needed(count, rows):
    return INGREDIENT_BASE_MOVES + count * rows * INGREDIENT_MOVES_PER_ROW


def collect_rate(colours, cells, slots):
    """Wanted pieces per move for the average player, all slots together."""
    one = PIECES_PER_MOVE[colours] * (cells / 81) ** BOARD_EXPONENT / colours * COLLECT_FOCUS
    return one if slots == 1 else 2 * one * TWO_COLOUR_SHARE


def _round(value):
    return int(max(STAR_ROUNDING, math.floor(value / STAR_ROUNDING + 0.5) * STAR_ROUNDING))


def _rising(s1, s2, s3):
    s1, s2, s3 = _round(s1), _round(s2), _round(s3)
    s2 = max(s2, s1 + 2 * STAR_ROUNDING)
    s3 = max(s3, s2 + 2 * STAR_ROUNDING)
    return s1, s2, s3


def stars(level, goal, colours, cells, w, h, limit_moves, needed_moves, required_points, other_points,
          timed):
    """Star thresholds.  limit_moves is the limit in moves (a time limit converted)."""
    if level in STAR_OVERRIDES:
        return tuple(STAR_OVERRIDES[level])
    p = points_per_move(colours, cells)
    leftover = leftover_points(w, h)
    if goal == "score":
        e = p * limit_moves + 0.5 * other_points
        bonus = TIME_LEFTOVER_PIECES * leftover if timed else 0.0
        f1, f2, f3 = SCORE_STARS
        return _rising(f1 * e, f2 * e + 0.5 * bonus, f3 * e + bonus)
    g = GOAL_STARS
    spare = TIME_LEFTOVER_PIECES if timed else max(0.0, limit_moves - needed_moves)
    s1 = g["a1"] * p * needed_moves + g["b1"] * required_points
    s2 = g["a2"] * p * needed_moves + required_points + g["c2"] * other_points + g["d2"] * leftover * spare
    s3 = g["a3"] * p * needed_moves + required_points + other_points + g["d3"] * leftover * spare
    return _rising(s1, s2, s3)
