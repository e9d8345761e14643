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

# --- what the greedy playtest bot should win ------------------------------------------------
# The bot plays like a decent casual player. Each stretch of ten follows the curriculum's
# saw-tooth: comfortable levels, a gentle climb, the ninth clearly harder, the tenth a breather.
# The rates drift down by TARGET_DRIFT per stretch, so the last stretch is a little harder
# throughout than the second.
TARGET_WIN_BY_POSITION = (0.90, 0.88, 0.86, 0.84, 0.86, 0.82, 0.80, 0.82, 0.56, 0.90)
TARGET_DRIFT = 0.003


def target_win(level):
    """The share of greedy-bot runs that should win `level` (1-based)."""
    stretch, position = divmod(level - 1, 10)
    return round(TARGET_WIN_BY_POSITION[position] - TARGET_DRIFT * stretch, 3)


# A goal level is won when the goal is met and star1 is reached. The bot's final scores
# include the leftover moves fired at the end, so the score at the moment the goal is met
# is lower: star1 of a goal level is this share of the bot's 10th-percentile final score,
# which nearly every run that meets the goal has, and the limit decides the level.
GOAL_STAR1_SHARE = 0.5

# Thresholds measured by playtests, by level number: {level: (star1, star2, star3)}.
# They win over the model above, so a re-run of the generator keeps calibrated levels.
STAR_OVERRIDES = {
    11: (1050, 2350, 2700),
    12: (1400, 3400, 3850),
    13: (1600, 4100, 4850),
    14: (1300, 1750, 2000),
    15: (1850, 4000, 4300),
    16: (1650, 4300, 4800),
    17: (1350, 3200, 3450),
    18: (2100, 4750, 5050),
    19: (1900, 4150, 4450),
    20: (3100, 6800, 7450),
    21: (2000, 2800, 3400),
    22: (1800, 2200, 2550),
    23: (1750, 3750, 4050),
    24: (2050, 4700, 5100),
    25: (1850, 2600, 3300),
    26: (1900, 4300, 4700),
    27: (2900, 6200, 6500),
    28: (1900, 2150, 2400),
    29: (2700, 5700, 6000),
    30: (1400, 3100, 3300),
    31: (500, 1200, 1550),
    32: (700, 1850, 2400),
    33: (850, 2350, 2950),
    34: (1850, 3950, 4300),
    35: (600, 1650, 2250),
    36: (850, 2250, 2800),
    37: (900, 2450, 3050),
    38: (1150, 1350, 1600),
    39: (900, 2150, 2500),
    40: (950, 2750, 3450),
    41: (550, 1550, 1800),
    42: (400, 1100, 1250),
    43: (400, 950, 1200),
    44: (700, 1750, 2300),
    45: (700, 1800, 2300),
    46: (400, 950, 1200),
    47: (1800, 4000, 4350),
    48: (1250, 3350, 3700),
    49: (350, 850, 1100),
    50: (600, 1650, 1900),
    51: (1750, 2300, 2850),
    52: (2100, 4550, 5350),
    53: (1700, 2100, 2700),
    54: (650, 1550, 1800),
    55: (1500, 3450, 3850),
    56: (1050, 2900, 3450),
    57: (2600, 5650, 6050),
    58: (1600, 1800, 2200),
    59: (800, 2000, 2300),
    60: (1250, 2800, 3200),
    61: (15450, 29550, 65100),
    62: (5200, 9450, 14800),
    63: (8300, 13450, 21950),
    64: (2700, 5800, 6150),
    65: (3900, 5250, 6900),
    66: (1650, 3750, 4500),
    67: (1250, 3200, 3450),
    68: (3650, 5350, 7450),
    69: (3000, 7500, 7950),
    70: (4000, 6950, 12450),
    71: (1650, 3550, 3900),
    72: (2350, 5350, 6150),
    73: (2350, 4950, 5200),
    74: (600, 1500, 1800),
    75: (2000, 4300, 4550),
    76: (2950, 6400, 7050),
    77: (1000, 2450, 3250),
    78: (2500, 5400, 5650),
    79: (2550, 5700, 6050),
    80: (3350, 7250, 7900),
    81: (1750, 2750, 3600),
    82: (2300, 5450, 6200),
    83: (1100, 1500, 1800),
    84: (450, 1050, 1300),
    85: (1650, 3600, 3850),
    86: (1200, 1400, 1650),
    87: (1900, 4050, 4550),
    88: (1150, 2950, 3550),
    89: (2100, 4650, 5050),
    90: (500, 1450, 1650),
    91: (2450, 3150, 3950),
    92: (2100, 5400, 7450),
    93: (700, 1750, 2200),
    94: (1800, 2350, 2800),
    95: (2800, 5800, 6400),
    96: (850, 2050, 2850),
    97: (6050, 9600, 12600),
    98: (3000, 6900, 7700),
    99: (600, 1700, 2250),
    100: (3350, 7150, 7900),
    101: (2650, 6100, 7250),
    102: (650, 1850, 2200),
    103: (900, 2550, 2950),
    104: (2250, 4950, 5200),
    105: (1550, 2000, 2300),
    106: (1950, 4400, 4700),
    107: (400, 950, 1100),
    108: (1050, 2700, 3250),
    109: (1550, 3250, 3500),
    110: (4200, 6050, 9850),
    111: (700, 1550, 1850),
    112: (450, 1150, 1450),
    113: (800, 2050, 2700),
    114: (1200, 2800, 3050),
    115: (800, 2100, 2400),
    116: (2100, 4550, 5000),
    117: (3600, 4900, 6050),
    118: (850, 2250, 2750),
    119: (2000, 4400, 4650),
    120: (950, 2200, 2550),
    121: (3150, 7000, 7700),
    122: (700, 1800, 2000),
    123: (1050, 2650, 3200),
    124: (1600, 3650, 4100),
    125: (2400, 3250, 3750),
    126: (2100, 4850, 5650),
    127: (600, 1550, 1950),
    128: (2000, 4200, 4400),
    129: (1200, 2850, 3750),
    130: (2050, 2350, 2550),
    131: (1900, 4400, 5650),
    132: (800, 1900, 2250),
    133: (900, 2000, 2600),
    134: (2450, 5400, 5800),
    135: (3200, 5150, 6950),
    136: (1650, 3650, 4150),
    137: (400, 1050, 1200),
    138: (1100, 2600, 3100),
    139: (1100, 2400, 2550),
    140: (400, 1200, 1350),
    141: (2950, 6650, 7150),
    142: (2300, 2800, 3200),
    143: (650, 1750, 2200),
    144: (900, 2300, 2650),
    145: (1850, 4550, 5350),
    146: (1700, 5100, 6050),
    147: (3800, 8100, 8500),
    148: (2400, 3050, 3500),
    149: (2500, 5400, 6150),
    150: (700, 1800, 2250),
    151: (2450, 5400, 5850),
    152: (700, 2000, 2400),
    153: (750, 2000, 2500),
    154: (2100, 4550, 4800),
    155: (3000, 3900, 4500),
    156: (3700, 7900, 8250),
    157: (650, 1700, 2050),
    158: (850, 2400, 3050),
    159: (1800, 3850, 4150),
    160: (400, 900, 1050),
    161: (2700, 5850, 6200),
    162: (500, 1300, 1600),
    163: (950, 2550, 3450),
    164: (1450, 3250, 3450),
    165: (1650, 2000, 2550),
    166: (4150, 9400, 10700),
    167: (1000, 2250, 2850),
    168: (1100, 2950, 3450),
    169: (1200, 2900, 3400),
    170: (2300, 2700, 2950),
    171: (2750, 6000, 6500),
    172: (650, 1650, 1850),
    173: (1050, 2700, 3450),
    174: (3050, 6450, 6900),
    175: (2450, 3200, 3650),
    176: (2200, 4850, 5350),
    177: (650, 1450, 1650),
    178: (950, 2450, 3100),
    179: (2050, 4450, 4800),
    180: (400, 1000, 1150),
    181: (1900, 4200, 4600),
    182: (700, 1700, 1950),
    183: (800, 2150, 2750),
    184: (750, 1750, 2000),
    185: (1700, 2050, 2650),
    186: (4300, 9400, 10400),
    187: (850, 2650, 3050),
    188: (1050, 2500, 2750),
    189: (1650, 3600, 4150),
    190: (3150, 4850, 6050),
    191: (2400, 5150, 5600),
    192: (650, 1650, 1900),
    193: (850, 2200, 2650),
    194: (1750, 4350, 5050),
    195: (3750, 5350, 6300),
    196: (2400, 5050, 5450),
    197: (1000, 2350, 2800),
    198: (1400, 3700, 4750),
    199: (2350, 5300, 5900),
    200: (950, 2350, 2600),
}

# Limits measured by playtests (calibrate_limits.py): {level: moves, or seconds on a time level}.
# They replace the curriculum's limit after the goal is sized, so a collect level keeps the
# counts its curriculum limit gives unless GOAL_OVERRIDES names others.
LIMIT_OVERRIDES = {
    11: 15,
    12: 20,
    13: 31,
    15: 32,
    16: 40,
    17: 40,
    18: 40,
    19: 40,
    20: 40,
    23: 18,
    24: 40,
    26: 40,
    27: 40,
    29: 36,
    30: 16,
    31: 18,
    32: 20,
    33: 28,
    34: 26,
    35: 40,
    36: 24,
    37: 40,
    39: 40,
    40: 37,
    41: 16,
    42: 16,
    43: 20,
    44: 24,
    45: 25,
    46: 20,
    47: 29,
    48: 20,
    49: 21,
    50: 22,
    52: 18,
    54: 18,
    55: 40,
    56: 40,
    57: 36,
    59: 15,
    60: 25,
    64: 35,
    66: 60,
    67: 60,
    69: 60,
    71: 18,
    72: 30,
    73: 35,
    74: 18,
    75: 37,
    76: 40,
    77: 24,
    78: 40,
    79: 40,
    80: 40,
    82: 28,
    84: 24,
    85: 29,
    87: 37,
    88: 40,
    89: 40,
    90: 25,
    92: 40,
    93: 24,
    95: 40,
    96: 23,
    98: 40,
    99: 21,
    100: 37,
    101: 40,
    102: 20,
    103: 40,
    104: 36,
    106: 40,
    107: 20,
    108: 40,
    109: 30,
    111: 27,
    112: 22,
    113: 40,
    114: 40,
    115: 24,
    116: 40,
    118: 40,
    119: 40,
    120: 22,
    121: 40,
    122: 21,
    123: 37,
    124: 40,
    126: 60,
    127: 23,
    128: 40,
    129: 40,
    131: 40,
    132: 25,
    133: 40,
    134: 40,
    136: 40,
    137: 26,
    138: 40,
    139: 22,
    140: 16,
    141: 24,
    143: 23,
    144: 40,
    145: 40,
    146: 60,
    147: 35,
    149: 31,
    150: 27,
    151: 40,
    152: 22,
    153: 40,
    154: 40,
    156: 38,
    157: 26,
    158: 40,
    159: 40,
    160: 18,
    161: 40,
    162: 26,
    163: 40,
    164: 40,
    166: 105,
    167: 22,
    168: 40,
    169: 40,
    171: 40,
    172: 26,
    173: 40,
    174: 37,
    176: 38,
    177: 21,
    178: 40,
    179: 40,
    180: 16,
    181: 40,
    182: 27,
    183: 40,
    184: 40,
    186: 80,
    187: 30,
    188: 40,
    189: 29,
    191: 35,
    192: 31,
    193: 40,
    194: 40,
    196: 40,
    197: 28,
    198: 40,
    199: 39,
    200: 24,
}

# Goals measured by playtests (calibrate_limits.py): {level: (count, ...)}. A score level's one
# number is its points (star1), set so the bot wins it as often as target_win asks; a collect or
# ingredient level's are its counts, colours or kinds in curriculum order, changed only where
# the longest limit cannot make the goal fair.
GOAL_OVERRIDES = {
    14: (1300,),
    16: (19,),
    17: (13,),
    18: (22,),
    19: (22,),
    21: (2000,),
    22: (1800,),
    24: (22,),
    25: (1850,),
    26: (17,),
    27: (26,),
    28: (1900,),
    29: (28,),
    35: (1,),
    37: (1,),
    38: (1150,),
    39: (1, 1),
    41: (28,),
    51: (1750,),
    53: (1700,),
    55: (14,),
    57: (24,),
    58: (1600,),
    59: (11,),
    61: (15450,),
    62: (5200,),
    63: (8300,),
    64: (37,),
    65: (3900,),
    67: (56,),
    68: (3650,),
    70: (4000,),
    75: (26,),
    76: (35,),
    78: (34,),
    79: (34,),
    80: (48,),
    81: (1750,),
    83: (1100,),
    85: (23,),
    86: (1200,),
    87: (20,),
    88: (1, 1),
    89: (26,),
    91: (2450,),
    92: (18,),
    94: (1800,),
    95: (35,),
    97: (6050,),
    98: (30,),
    101: (27,),
    103: (1,),
    104: (32,),
    105: (1550,),
    106: (21,),
    108: (1,),
    110: (4200,),
    111: (4,),
    113: (1,),
    114: (9,),
    116: (22,),
    117: (3600,),
    118: (1, 1),
    123: (1,),
    124: (16,),
    125: (2400,),
    128: (23,),
    130: (2050,),
    131: (19,),
    133: (1,),
    134: (34,),
    135: (3200,),
    136: (10,),
    138: (1,),
    139: (16,),
    142: (2300,),
    144: (1, 2),
    145: (15,),
    146: (47,),
    148: (2400,),
    151: (28,),
    153: (1, 1),
    154: (26,),
    155: (3000,),
    158: (1, 1),
    159: (20,),
    161: (35,),
    163: (1, 1),
    164: (15,),
    165: (1650,),
    168: (1,),
    169: (7,),
    170: (2300,),
    171: (37,),
    173: (1,),
    174: (31,),
    175: (2450,),
    176: (28,),
    178: (1,),
    179: (24,),
    181: (22,),
    183: (1,),
    184: (4,),
    185: (1700,),
    188: (1,),
    189: (20,),
    190: (3150,),
    191: (30,),
    193: (1,),
    194: (19,),
    195: (3750,),
    196: (27,),
    198: (1,),
    199: (24,),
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
