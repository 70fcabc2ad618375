{$A+,B-,D+,E-,F-,G-,I+,L+,N+,Q-,R-,S+,T-,V+,X+}
{$M 16384,0,655360}
program tpswitches;
{$R-,S+,I+,V-,B-}
{ the switch directives of Turbo Pascal programs are accepted; $B selects
  complete evaluation, IFOPT sees every switch }
{$IFOPT N+}
type
  Float = Double;
{$ELSE}
type
  Float = Real;
{$ENDIF}
var
  calls: Integer;
  x: Float;
  b: Boolean;

{$F+}
function T(n: Integer): Boolean;
begin
  Inc(calls);
  T := n > 0;
end;
{$F-}

{$S-}
procedure Show(const what: string);
begin
  Writeln(what, ' ', calls);
end;
{$S+}

begin
  x := 1.5;
  Writeln(x:0:2);
  {$IFOPT R+} Writeln('R+'); {$ELSE} Writeln('R-'); {$ENDIF}
  {$R+}
  {$IFOPT R+} Writeln('R+'); {$ELSE} Writeln('R-'); {$ENDIF}
  {$R-}
  {$IFOPT Q+} Writeln('Q+'); {$ELSE} Writeln('Q-'); {$ENDIF}
  {$IFOPT I+} Writeln('I+'); {$ELSE} Writeln('I-'); {$ENDIF}
  {$IFOPT S+} Writeln('S+'); {$ELSE} Writeln('S-'); {$ENDIF}
  {$IFOPT V-} Writeln('V-'); {$ELSE} Writeln('V+'); {$ENDIF}
  {$IFOPT B-} Writeln('B-'); {$ELSE} Writeln('B+'); {$ENDIF}
  calls := 0;
  b := T(0) and T(1);
  Show('B- and');
  {$B+}
  calls := 0;
  b := T(0) and T(1);
  Show('B+ and');
  calls := 0;
  b := T(1) or T(2) or T(3);
  Show('B+ or');
  {$B-}
  calls := 0;
  b := T(1) or T(2) or T(3);
  Show('B- or');
  {$Q+,R+,I-,X-,E+,G+,T+}
  {$I+,X+,T-}
  {$Q-,R-}
  Writeln(b);
end.
