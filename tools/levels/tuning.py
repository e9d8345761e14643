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
STAR_OVERRIDES = {
    11: (2250, 2400, 2700),
    12: (2450, 3100, 3500),
    13: (2500, 2850, 3700),
    14: (1300, 1650, 1950),
    15: (3200, 3600, 3850),
    16: (2900, 3300, 3900),
    17: (3950, 4750, 5550),
    18: (3900, 4900, 5450),
    19: (3250, 4150, 5000),
    20: (5800, 6200, 6800),
    21: (2250, 2800, 3400),
    22: (1700, 2200, 2550),
    23: (3300, 3850, 4050),
    24: (4200, 4550, 5150),
    25: (1850, 2700, 3300),
    26: (2650, 3500, 4100),
    27: (6000, 6950, 7400),
    28: (2000, 2250, 2450),
    29: (6250, 6900, 7300),
    30: (2950, 3100, 3350),
    31: (750, 1000, 1450),
    32: (1450, 1750, 2450),
    33: (1250, 1500, 2200),
    34: (3550, 3900, 4250),
    35: (850, 1050, 1400),
    36: (1300, 1850, 2350),
    37: (1100, 1500, 1800),
    38: (1200, 1350, 1650),
    39: (1200, 1450, 1650),
    40: (1450, 2100, 3050),
    41: (1200, 1500, 1750),
    42: (1050, 1350, 1500),
    43: (950, 1150, 1400),
    44: (1100, 1350, 1650),
    45: (1350, 1900, 2300),
    46: (850, 1000, 1250),
    47: (3250, 3550, 3800),
    48: (3250, 3800, 4200),
    49: (1000, 1300, 1450),
    50: (1350, 1700, 1950),
    51: (1800, 2300, 3100),
    52: (4250, 4600, 4900),
    53: (1700, 2100, 2550),
    54: (1700, 1750, 2000),
    55: (2150, 2600, 3100),
    56: (1450, 1600, 2150),
    57: (4250, 4850, 5850),
    58: (1600, 1750, 2100),
    59: (2300, 2800, 3200),
    60: (2550, 2700, 3200),
    61: (15050, 34400, 63150),
    62: (5200, 8750, 14650),
    63: (9300, 13400, 17950),
    64: (5600, 6000, 6400),
    65: (3900, 5350, 7450),
    66: (3250, 3700, 4500),
    67: (1200, 1450, 1900),
    68: (3750, 4900, 7250),
    69: (4800, 5750, 6700),
    70: (4350, 6700, 16250),
    71: (3300, 3550, 3950),
    72: (4100, 4500, 5000),
    73: (4350, 4750, 4850),
    74: (1650, 1900, 2200),
    75: (6000, 6600, 7150),
    76: (6500, 7050, 7450),
    77: (1950, 2450, 3250),
    78: (5350, 5950, 6400),
    79: (4350, 4850, 5450),
    80: (8550, 9100, 9750),
    81: (2000, 2700, 3250),
    82: (4450, 5000, 5400),
    83: (1150, 1450, 1800),
    84: (900, 1050, 1300),
    85: (3100, 3400, 3650),
    86: (1150, 1300, 1650),
    87: (3400, 3800, 4600),
    88: (1650, 2050, 2450),
    89: (3900, 4350, 4600),
    90: (1150, 1500, 1650),
    91: (2700, 3100, 3950),
    92: (3650, 4150, 5000),
    93: (1400, 1750, 2200),
    94: (1450, 2300, 2800),
    95: (4900, 5350, 5900),
    96: (1450, 2050, 2850),
    97: (7150, 8800, 11000),
    98: (7100, 8100, 8600),
    99: (1750, 2500, 2800),
    100: (6250, 6800, 7300),
    101: (4600, 5300, 6000),
    102: (1750, 2250, 2400),
    103: (1500, 1900, 2200),
    104: (6100, 6900, 7050),
    105: (1650, 1950, 2150),
    106: (3900, 4500, 4900),
    107: (950, 1100, 1250),
    108: (1650, 2100, 2700),
    109: (2400, 2700, 2950),
    110: (4450, 5900, 8250),
    111: (5350, 6450, 7150),
    112: (850, 1200, 1450),
    113: (1250, 1600, 1850),
    114: (2900, 3600, 4100),
    115: (1650, 2150, 2400),
    116: (5200, 6350, 6900),
    117: (3800, 4600, 6000),
    118: (1650, 1950, 2450),
    119: (2700, 3100, 3700),
    120: (1950, 2200, 2500),
    121: (6050, 6450, 6850),
    122: (1800, 2000, 2150),
    123: (1900, 2350, 2950),
    124: (3150, 3800, 4250),
    125: (1900, 3250, 4000),
    126: (4150, 4700, 5650),
    127: (1400, 1800, 2050),
    128: (7400, 7900, 8300),
    129: (2200, 2500, 3050),
    130: (2050, 2300, 2600),
    131: (5550, 6850, 8250),
    132: (1600, 1900, 2350),
    133: (1450, 1850, 2200),
    134: (3850, 4650, 5300),
    135: (2900, 4550, 6750),
    136: (5400, 6050, 6950),
    137: (850, 1000, 1250),
    138: (1850, 2250, 2900),
    139: (5000, 5600, 6050),
    140: (1100, 1400, 1550),
    141: (5900, 6200, 7050),
    142: (2100, 2800, 3300),
    143: (1550, 2000, 2350),
    144: (1200, 1550, 1750),
    145: (2600, 2950, 3900),
    146: (1900, 3200, 3800),
    147: (7450, 7900, 8350),
    148: (2300, 3100, 3550),
    149: (4450, 5000, 5400),
    150: (1000, 1450, 1750),
    151: (5500, 6350, 7000),
    152: (1850, 2300, 2550),
    153: (1500, 1750, 2100),
    154: (4550, 5150, 5500),
    155: (3150, 3850, 4650),
    156: (6800, 7300, 7800),
    157: (1250, 1650, 2200),
    158: (1700, 2250, 2900),
    159: (2650, 3100, 3550),
    160: (750, 900, 1050),
    161: (7700, 8400, 9000),
    162: (1050, 1300, 1650),
    163: (1650, 2050, 2450),
    164: (6400, 7500, 8050),
    165: (1450, 1850, 2700),
    166: (8100, 9300, 10550),
    167: (2150, 2500, 3050),
    168: (1100, 1450, 1750),
    169: (4300, 5150, 5700),
    170: (2300, 2700, 2850),
    171: (7500, 8500, 9200),
    172: (1250, 1700, 1850),
    173: (2350, 2600, 2950),
    174: (8500, 9300, 10100),
    175: (2550, 3150, 3650),
    176: (6350, 7150, 7850),
    177: (1400, 1650, 1850),
    178: (1500, 1650, 1900),
    179: (4700, 4950, 5450),
    180: (800, 1000, 1150),
    181: (3550, 4000, 4700),
    182: (1200, 1600, 1900),
    183: (1050, 1300, 1700),
    184: (5900, 6400, 6800),
    185: (1700, 2000, 2450),
    186: (8700, 9600, 11750),
    187: (1500, 2500, 3000),
    188: (1500, 1700, 1950),
    189: (4850, 5450, 6100),
    190: (3350, 4600, 6450),
    191: (6800, 7500, 7900),
    192: (1150, 1450, 1800),
    193: (1550, 1850, 2250),
    194: (6550, 6900, 7250),
    195: (4150, 5250, 6400),
    196: (7600, 8100, 8750),
    197: (2050, 2300, 2800),
    198: (2200, 2500, 2850),
    199: (7200, 7700, 8200),
    200: (2050, 2400, 2800),
}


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
