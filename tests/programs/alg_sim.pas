program AlgSim;
{ Simulations: bouncing particles with real arithmetic in arrays of records,
  a one-dimensional cellular automaton (rules 30, 90 and 110) packed into
  the bits of a LongInt, a bank queue with a fixed pseudo-random generator,
  and a predator-prey model with formatted real output. }
const
  NP = 6;
  Width = 31;
type
  TVec = record
    X, Y: Real;
  end;
  TParticle = record
    Pos, Vel: TVec;
    Mass: Real;
    Bounces: Integer;
    Alive: Boolean;
  end;
  TCustomer = record
    Arrive, Service: Integer;
  end;
var
  Parts: array[1..NP] of TParticle;
  Seed: LongInt;
  Step, I: Integer;
  Energy: Real;

function Rand(N: Integer): Integer;
begin
  Seed := (Seed * 214013 + 2531011) and $7FFFFFFF;
  Rand := (Seed shr 16) mod N;
end;

function RandReal: Real;
begin
  RandReal := Rand(10000) / 10000;
end;

procedure AddScaled(var A: TVec; const B: TVec; F: Real);
begin
  A.X := A.X + B.X * F;
  A.Y := A.Y + B.Y * F;
end;

function Len(const V: TVec): Real;
begin
  Len := Sqrt(V.X * V.X + V.Y * V.Y);
end;

procedure InitParticles;
var
  I: Integer;
begin
  for I := 1 to NP do
    with Parts[I] do
    begin
      Pos.X := 1 + RandReal * 8;
      Pos.Y := 1 + RandReal * 8;
      Vel.X := (RandReal - 0.5) * 4;
      Vel.Y := (RandReal - 0.5) * 4;
      Mass := 1 + I * 0.5;
      Bounces := 0;
      Alive := True;
    end;
end;

procedure Advance(Dt: Real);
const
  Gravity: TVec = (X: 0.0; Y: -9.81);
var
  I: Integer;
begin
  for I := 1 to NP do
    with Parts[I] do
      if Alive then
      begin
        AddScaled(Vel, Gravity, Dt);
        AddScaled(Pos, Vel, Dt);
        if Pos.Y < 0 then
        begin
          Pos.Y := -Pos.Y;
          Vel.Y := -Vel.Y * 0.8;
          Inc(Bounces);
        end;
        if (Pos.X < 0) or (Pos.X > 10) then
        begin
          if Pos.X < 0 then Pos.X := -Pos.X else Pos.X := 20 - Pos.X;
          Vel.X := -Vel.X;
          Inc(Bounces);
        end;
        if Bounces >= 12 then Alive := False;
      end;
end;

function TotalEnergy: Real;
var
  I: Integer;
  E: Real;
begin
  E := 0;
  for I := 1 to NP do
    with Parts[I] do
      E := E + 0.5 * Mass * Sqr(Len(Vel)) + Mass * 9.81 * Pos.Y;
  TotalEnergy := E;
end;

procedure Automaton(Rule: Integer; Gens: Integer);
var
  Cells, Next: LongInt;
  G, K, Pattern, L, C, R: Integer;
  Line: string;
begin
  Cells := LongInt(1) shl (Width div 2);
  WriteLn('rule ', Rule, ':');
  for G := 1 to Gens do
  begin
    Line := '';
    for K := Width - 1 downto 0 do
      if (Cells shr K) and 1 <> 0 then Line := Line + '#' else Line := Line + '.';
    WriteLn(Line);
    Next := 0;
    for K := 0 to Width - 1 do
    begin
      if K = Width - 1 then L := Cells and 1 else L := (Cells shr (K + 1)) and 1;
      C := (Cells shr K) and 1;
      if K = 0 then R := (Cells shr (Width - 1)) and 1 else R := (Cells shr (K - 1)) and 1;
      Pattern := L shl 2 or C shl 1 or R;
      if (Rule shr Pattern) and 1 = 1 then Next := Next or (LongInt(1) shl K);
    end;
    Cells := Next;
  end;
end;

procedure BankQueue(Tellers, Customers: Integer);
var
  Queue: array[1..100] of TCustomer;
  FreeAt: array[1..5] of Integer;
  I, T, Best, Clock, Wait, MaxWait, TotalWait: Integer;
begin
  Clock := 0;
  for I := 1 to Customers do
  begin
    Clock := Clock + Rand(5);
    Queue[I].Arrive := Clock;
    Queue[I].Service := 2 + Rand(9);
  end;
  for T := 1 to Tellers do FreeAt[T] := 0;
  TotalWait := 0; MaxWait := 0;
  for I := 1 to Customers do
  begin
    Best := 1;
    for T := 2 to Tellers do
      if FreeAt[T] < FreeAt[Best] then Best := T;
    if FreeAt[Best] > Queue[I].Arrive then
      Wait := FreeAt[Best] - Queue[I].Arrive
    else
      Wait := 0;
    TotalWait := TotalWait + Wait;
    if Wait > MaxWait then MaxWait := Wait;
    if FreeAt[Best] > Queue[I].Arrive then
      FreeAt[Best] := FreeAt[Best] + Queue[I].Service
    else
      FreeAt[Best] := Queue[I].Arrive + Queue[I].Service;
  end;
  WriteLn('tellers ', Tellers, ': average wait ', TotalWait / Customers:0:3,
    ', longest ', MaxWait, ', last done at ', FreeAt[1], ' ', FreeAt[Tellers]);
end;

procedure PredatorPrey(Steps: Integer);
var
  Prey, Pred, DPrey, DPred, Dt, MaxPrey: Real;
  S: Integer;
begin
  Prey := 40; Pred := 9; Dt := 0.01; MaxPrey := 0;
  for S := 1 to Steps do
  begin
    DPrey := (1.1 * Prey - 0.4 * Prey * Pred) * Dt;
    DPred := (0.1 * Prey * Pred - 0.4 * Pred) * Dt;
    Prey := Prey + DPrey;
    Pred := Pred + DPred;
    if Prey > MaxPrey then MaxPrey := Prey;
    if S mod 250 = 0 then
      WriteLn('t=', S * Dt:5:2, ' prey ', Prey:8:3, ' predators ', Pred:8:3);
  end;
  WriteLn('max prey ', MaxPrey:0:4);
end;

begin
  Seed := 2024;
  InitParticles;
  Energy := TotalEnergy;
  WriteLn('initial energy ', Energy:0:4);
  for Step := 1 to 400 do
  begin
    Advance(0.01);
    if Step mod 100 = 0 then
    begin
      Write('step ', Step:3, ' energy ', TotalEnergy:10:4, ' |');
      for I := 1 to NP do
        with Parts[I] do
          Write(' (', Round(Pos.X * 10), ',', Trunc(Pos.Y * 10), ',', Bounces, ')');
      WriteLn;
    end;
  end;
  for I := 1 to NP do
    WriteLn('particle ', I, ' alive=', Parts[I].Alive, ' speed ', Len(Parts[I].Vel):0:5);
  Automaton(30, 12);
  Automaton(90, 8);
  Automaton(110, 8);
  Seed := 7;
  BankQueue(1, 60);
  Seed := 7;
  BankQueue(2, 60);
  Seed := 7;
  BankQueue(3, 60);
  PredatorPrey(1500);
end.
